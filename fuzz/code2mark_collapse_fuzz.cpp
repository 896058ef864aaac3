// Fuzz harness for code2mark's collapsing pass: any bytes as the text of
// "zq69.txt" in, the output file out. Every line gives one line, whole or
// without its leading tag; in all markup mode every line is written whole.
//
// Leading byte: bits 0-2 the chunk size, bits 3-5 the block size, bit 6 all
// markup mode.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "code2mark/collapsing_pass.h"
#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"

namespace {

// The lines of decoded text, the characters after the last line feed included.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool all_markup = (data[0] & 0x40) != 0;
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto collapse = [all_markup](textstream::TextReader& reader, textstream::TextWriter& writer) {
    code2mark::RunCollapsingPass(reader, writer, all_markup);
  };
  const std::string out = fuzz::DecodeText(fuzz::CheckConversion(collapse, raw, data[0]));
  const std::string in = fuzz::DecodeText(raw);
  auto in_lines = SplitLines(in);
  auto out_lines = SplitLines(out);
  FUZZ_CHECK(!out.empty() && out.back() == '\n', "the output ends with a line feed");
  FUZZ_CHECK(out_lines.size() == in_lines.size() + 1 && out_lines.back().empty(),
             "every line gives one line, then the closing empty line");
  for (std::size_t i = 0; i < in_lines.size(); ++i) {
    // A zero byte ends a line for the pass: nothing after it is written.
    std::string_view line = in_lines[i].substr(0, in_lines[i].find('\0'));
    std::string_view written = out_lines[i];
    if (all_markup) {
      FUZZ_CHECK(written == line, "in all markup mode every line is written whole");
    } else {
      // Whole, or from just after the ">" of the leading tag.
      bool whole = written == line;
      std::size_t close = line.find('>');
      bool dropped = !line.empty() && line[0] == '<' && close != std::string_view::npos &&
                     written == line.substr(close + 1);
      FUZZ_CHECK(whole || dropped, "a line is written whole or without its leading tag");
    }
  }
  return 0;
}
