// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#include "mark2code/markup_converter.h"

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/tag_table.h"
#include "textstream/line_cursor.h"

namespace mark2code {

void ConvertMarkup(textstream::UnfoldedBlocks& in, textstream::TextWriter& out) {
  textstream::LineCursor cursor(in, kTagWindow);
  int remembered_row = kFirstRememberedRow;
  while (!out.failed()) {
    // Any character left, even a lone zero byte, makes one more line.
    if (cursor.AtEnd()) return;
    // The view holds the line's first kTagTextLimit characters and more,
    // or the whole line.
    cursor.Advance(ConvertLeadingTag(cursor.LinePart().text, remembered_row, out));
    ScanRestOfLine(cursor, out);
    out.Put('\n');
  }
}

}  // namespace mark2code
