/*
 * Runs short and long texts through StringSource, TextReader and LineReader and compares the
 * lines, repeating each case over several chunk and block sizes, since the result must not depend
 * on how the input was split.
 */
#include "textstream/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textstream/memory_stream.h"

namespace textstream {
namespace {

std::vector<std::string> Lines(const std::string& raw, std::size_t chunk, std::size_t block) {
  StringSource source(raw, chunk);
  TextReader reader(source, block);
  LineReader lines(reader);
  std::vector<std::string> out;
  std::string_view line;
  while (lines.Next(&line)) out.emplace_back(line);
  return out;
}

struct LineCase {
  const char* rule;
  std::string raw;
  std::vector<std::string> lines;
};

TEST(LineReaderTest, SplitsAtLineFeedsInEveryChunkSize) {
  // Texts with a zero byte pass their length, or the string would end there; "\x1A" stands apart
  // from "ef" because the hex escape would take e and f as digits.
  const LineCase cases[] = {
      {"empty input has no line", "", {}},
      {"one line", "abc\n", {"abc"}},
      {"last line without line feed counts", "abc\ndef", {"abc", "def"}},
      {"input without any line feed", "abc", {"abc"}},
      {"empty lines", "\n\n", {"", ""}},
      {"CR LF line ends", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR is text", "a\rb\n", {"a\rb"}},
      {"zero byte is text", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"Ctrl-Z ends the last line", std::string("ab\ncd\x1A" "ef\n"), {"ab", "cd"}},
      {"long line", std::string(20000, 'x') + "\ny", {std::string(20000, 'x'), "y"}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {0, 1, 2, 3, 7}) {
      for (std::size_t block : {1, 3, 64 * 1024}) {
        EXPECT_EQ(Lines(c.raw, chunk, block), c.lines)
            << c.rule << " (chunk " << chunk << ", block " << block << ")";
      }
    }
  }
}

}  // namespace
}  // namespace textstream
