// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#include "mark2code/markup_converter.h"

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "textstream/line_cursor.h"

namespace mark2code {

bool ConvertLines(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
                  ConversionWarnings& warnings, int& remembered_row, InheritedRow* inherited) {
  textstream::LineCursor cursor(in, kTagWindow);
  const std::uint64_t written_at_start = out.written();
  if (inherited != nullptr) *inherited = InheritedRow();
  bool inheriting = inherited != nullptr;
  while (!out.failed()) {
    // Any character left, even a lone zero byte, makes one more line.
    if (cursor.AtEnd()) {
      if (inheriting) {
        inherited->text_before = cursor.position();
        inherited->written_before = out.written() - written_at_start;
      }
      return true;
    }
    warnings.text.StartLine();
    // The view holds the line's first kTagTextLimit characters and more,
    // or the whole line.
    const std::string_view line_head = cursor.LinePart().text;
    if (inheriting && LeadingTagRow(line_head)) {
      inherited->row_set = true;
      inherited->text_before = cursor.position();
      inherited->written_before = out.written() - written_at_start;
      inheriting = false;
    }
    cursor.Advance(ConvertLeadingTag(line_head, remembered_row, out, warnings));
    ScanRestOfLine(cursor, out, warnings);
    out.Put('\n');
  }
  return false;
}

bool ConvertMarkupBlocks(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
                         ConversionWarnings& warnings) {
  int remembered_row = kFirstRememberedRow;
  return ConvertLines(in, out, warnings, remembered_row);
}

void ConvertMarkup(textstream::TextReader& in, textstream::TextWriter& out,
                   ConversionWarnings* warnings) {
  ConversionWarnings unused;
  ConversionWarnings& noted = warnings != nullptr ? *warnings : unused;
  if (ConvertMarkupBlocks(in, out, noted) && warnings != nullptr) noted.text.NoteEndOfText(in);
}

}  // namespace mark2code
