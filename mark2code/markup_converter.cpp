// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#include "mark2code/markup_converter.h"

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/tag_table.h"
#include "textstream/line_cursor.h"

namespace mark2code {

namespace {

// Takes the codes of a trial run of the leading-tag step and keeps none.
class DiscardingSink : public textstream::ByteSink {
 public:
  bool Write(const char*, std::size_t) override { return true; }
  bool Close() override { return true; }
};

// True if the leading-tag step of the line with `line_head`, which left the
// row `row_after`, leaves the same row when run from another row than the
// `row_before` it ran from: the line sets the row, whatever it inherits.
bool SetsRow(std::string_view line_head, int row_before, int row_after) {
  DiscardingSink discarded;
  textstream::TextWriter trial_out(discarded, 256);
  ConversionWarnings trial_warnings;
  int row = (row_before + 1) % kRowCount;
  ConvertLeadingTag(line_head, row, trial_out, trial_warnings);
  return row == row_after;
}

// A line handed over as one block.
class OneLine : public textstream::UnfoldedBlocks {
 public:
  explicit OneLine(std::string_view line) : line_(line) {}
  std::string_view NextUnfoldedBlock() override {
    const std::string_view block = line_;
    line_ = std::string_view();
    return block;
  }

 private:
  std::string_view line_;
};

}  // namespace

std::optional<int> RowSetByLine(std::string_view line) {
  OneLine block(line);
  textstream::LineCursor cursor(block, kTagWindow);
  const std::string_view line_head = cursor.LinePart().text;
  DiscardingSink discarded;
  textstream::TextWriter trial_out(discarded, 256);
  ConversionWarnings trial_warnings;
  int row = kFirstRememberedRow;
  ConvertLeadingTag(line_head, row, trial_out, trial_warnings);
  if (!SetsRow(line_head, kFirstRememberedRow, row)) return std::nullopt;
  return row;
}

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
    if (!inheriting) {
      cursor.Advance(ConvertLeadingTag(line_head, remembered_row, out, warnings));
    } else {
      const std::uint64_t line_start = cursor.position();
      const std::uint64_t written = out.written() - written_at_start;
      const int row_before = remembered_row;
      const std::size_t scan_start = ConvertLeadingTag(line_head, remembered_row, out, warnings);
      if (SetsRow(line_head, row_before, remembered_row)) {
        inherited->row_set = true;
        inherited->text_before = line_start;
        inherited->written_before = written;
        inheriting = false;
      }
      cursor.Advance(scan_start);
    }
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
