// Fuzz harness for mark2code's conversion of a byte stream: besides the
// properties of every conversion, each line of markup text gives one line of
// coded text, and the stream agrees with the conversion of its decoded text.
//
// Leading byte: bits 0-2 the chunk size, bits 3-5 the block size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"
#include "mark2code/markup_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fuzz::StreamConversion convert = [](textstream::TextReader& in, textstream::TextWriter& out) {
    mark2code::ConvertMarkup(in, out);
  };
  const std::string out = fuzz::DecodeText(fuzz::CheckConversion(convert, raw, data[0]));
  const std::string in = fuzz::DecodeText(raw);
  std::size_t in_lines = static_cast<std::size_t>(std::count(in.begin(), in.end(), '\n'));
  if (!in.empty() && in.back() != '\n') ++in_lines;
  FUZZ_CHECK(static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) == in_lines &&
                 (out.empty() || out.back() == '\n'),
             "every line of markup text gives one line of coded text");
  FUZZ_CHECK(out == mark2code::ConvertMarkupText(in),
             "converting the stream and converting its decoded text agree");
  return 0;
}
