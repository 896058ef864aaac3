// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#include "mark2code/markup_converter.h"

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/markup_cursor.h"
#include "mark2code/tag_table.h"
#include "textstream/memory_stream.h"

namespace mark2code {

namespace {

class ReaderBlocks : public TextBlocks {
 public:
  explicit ReaderBlocks(textstream::TextReader& reader) : reader_(reader) {}
  std::string_view NextBlock() override { return reader_.NextUnfoldedBlock(); }

 private:
  textstream::TextReader& reader_;
};

// Decoded text handed over as one block in which every line feed is a CR LF
// again, so that a CR of the text before a line feed stays a character.
class WholeText : public TextBlocks {
 public:
  explicit WholeText(std::string_view text) {
    text_.reserve(text.size());
    for (char c : text) {
      if (c == '\n') text_ += '\r';
      text_ += c;
    }
  }
  std::string_view NextBlock() override {
    std::string_view block = ended_ ? std::string_view() : std::string_view(text_);
    ended_ = true;
    return block;
  }

 private:
  std::string text_;
  bool ended_ = false;
};

void ConvertLines(TextBlocks& blocks, textstream::TextWriter& out) {
  MarkupCursor cursor(blocks);
  int remembered_row = kFirstRememberedRow;
  while (!out.failed()) {
    // Any character left, even a lone zero byte, makes one more line.
    if (cursor.Peek() == MarkupCursor::kEndOfText) return;
    bool reaches_line_end = false;
    std::string_view line_head = cursor.LinePart(&reaches_line_end);
    if (line_head.size() < kTagTextLimit && !reaches_line_end) {
      line_head = cursor.LineWindow(kTagTextLimit);  // the line runs on into the next block
    }
    cursor.Advance(ConvertLeadingTag(line_head, remembered_row, out));
    ScanRestOfLine(cursor, out);
    out.Put('\n');
  }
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

void ConvertMarkup(textstream::TextReader& in, textstream::TextWriter& out) {
  ReaderBlocks blocks(in);
  ConvertLines(blocks, out);
}

std::string ConvertMarkupText(std::string_view markup) {
  WholeText blocks(markup);
  textstream::StringSink sink;
  textstream::TextWriter out(sink);
  ConvertLines(blocks, out);
  out.Close();
  return WithLineFeeds(sink.data());
}

}  // namespace mark2code
