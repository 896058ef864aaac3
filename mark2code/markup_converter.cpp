// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#include "mark2code/markup_converter.h"

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/tag_table.h"
#include "textstream/line_cursor.h"

namespace mark2code {

bool ConvertMarkupBlocks(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
                         ConversionWarnings& warnings) {
  textstream::LineCursor cursor(in, kTagWindow);
  int remembered_row = kFirstRememberedRow;
  while (!out.failed()) {
    // Any character left, even a lone zero byte, makes one more line.
    if (cursor.AtEnd()) return true;
    warnings.text.StartLine();
    // The view holds the line's first kTagTextLimit characters and more,
    // or the whole line.
    cursor.Advance(ConvertLeadingTag(cursor.LinePart().text, remembered_row, out, warnings));
    ScanRestOfLine(cursor, out, warnings);
    out.Put('\n');
  }
  return false;
}

void ConvertMarkup(textstream::TextReader& in, textstream::TextWriter& out,
                   ConversionWarnings* warnings) {
  ConversionWarnings unused;
  ConversionWarnings& noted = warnings != nullptr ? *warnings : unused;
  if (ConvertMarkupBlocks(in, out, noted) && warnings != nullptr) noted.text.NoteEndOfText(in);
}

}  // namespace mark2code
