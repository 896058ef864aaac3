// The collapsing pass: a line whose leading tag repeats the leading tag of
// the lines before it loses that tag, so a run of elements of one kind
// carries its tag once. In all markup mode every line is written whole.
#include "code2mark/collapsing_pass.h"

#include <cstring>

#include "code2mark/line_buffer.h"

namespace code2mark {

void CollapsingPass::CollapseLine(std::string_view line) {
  // A zero byte ends the line.
  if (const void* zero = std::memchr(line.data(), '\0', line.size())) {
    line = line.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - line.data()));
  }
  // The leading tag runs from the "<" that begins the line to its first ">".
  if (!line.empty() && line[0] == '<') {
    std::size_t close = line.find('>');
    if (close != std::string_view::npos) {
      std::string_view tag = line.substr(0, close + 1);
      if (tag != previous_tag_) {
        previous_tag_.assign(tag.data(), tag.size());
      } else if (!all_markup_) {
        line.remove_prefix(tag.size());
      }
    }
  }
  out_.Write(line);
  out_.Put('\n');
}

void CollapsingPass::Finish() { out_.Put('\n'); }

void RunCollapsingPass(textstream::TextReader& in, textstream::TextWriter& out, bool all_markup) {
  CollapsingPass pass(out, all_markup);
  LineBuffer line;
  ForEachLine(in, line, [&pass](LineBuffer& current) { pass.CollapseLine(current.text()); });
  pass.Finish();
}

}  // namespace code2mark
