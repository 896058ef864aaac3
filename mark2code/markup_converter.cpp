// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#include "mark2code/markup_converter.h"

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/tag_table.h"
#include "textstream/line_cursor.h"
#include "textstream/memory_stream.h"

namespace mark2code {

namespace {

// Decoded text handed over as one block in which every line feed is a CR LF
// again, so that a CR of the text before a line feed stays a character; a
// Ctrl-Z in it is a character too, as the text has been read already.
class WholeText : public textstream::UnfoldedBlocks {
 public:
  explicit WholeText(std::string_view text) {
    text_.reserve(text.size());
    for (char c : text) {
      if (c == '\n') text_ += '\r';
      text_ += c;
    }
  }
  std::string_view NextUnfoldedBlock() override {
    std::string_view block = ended_ ? std::string_view() : std::string_view(text_);
    ended_ = true;
    return block;
  }

 private:
  std::string text_;
  bool ended_ = false;
};

// True when the text was converted to its end; false when `out` failed first.
bool ConvertLines(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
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

// The writer's CR LF turned back into LF: every line feed it wrote has a CR
// of its own right before it.
std::string WithLineFeeds(const std::string& written) {
  std::string text;
  text.reserve(written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '\r' && i + 1 < written.size() && written[i + 1] == '\n') continue;
    text += written[i];
  }
  return text;
}

}  // namespace

void ConvertMarkup(textstream::TextReader& in, textstream::TextWriter& out,
                   ConversionWarnings* warnings) {
  ConversionWarnings unused;
  ConversionWarnings& noted = warnings != nullptr ? *warnings : unused;
  if (ConvertLines(in, out, noted) && warnings != nullptr) noted.text.NoteEndOfText(in);
}

std::string ConvertMarkupText(std::string_view markup, ConversionWarnings* warnings) {
  WholeText text(markup);
  textstream::StringSink sink;
  textstream::TextWriter out(sink);
  ConversionWarnings unused;
  ConvertLines(text, out, warnings != nullptr ? *warnings : unused);
  out.Close();
  return WithLineFeeds(sink.data());
}

}  // namespace mark2code
