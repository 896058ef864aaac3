// Fuzz harness for code2mark's joining pass: coded text of any bytes in, the
// text of "zq67.txt" out. Besides the properties of every conversion, the
// joined text always ends with the closing empty line, and the warnings noted
// do not depend on how the input is read.
//
// Leading byte: bits 0-2 the chunk size, bits 3-5 the block size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "code2mark/join_pass.h"
#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/warning_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fuzz::StreamConversion join = [](textstream::TextReader& in, textstream::TextWriter& out) {
    code2mark::RunJoinPass(in, out);
  };
  std::string out = fuzz::CheckConversion(join, raw, data[0]);
  FUZZ_CHECK(out.size() >= 4 && out.compare(out.size() - 4, 4, "\r\n\r\n") == 0,
             "the joined text ends with an empty line");

  // The warnings: noting them changes nothing written, and they are the
  // same whatever the chunks and blocks.
  const auto join_noting = [](textstream::TextReader& in, textstream::TextWriter& out,
                              code2mark::ConversionWarnings* warnings) {
    code2mark::RunJoinPass(in, out, warnings);
  };
  fuzz::CheckWarnings<code2mark::ConversionWarnings>(join_noting, raw, data[0], out);
  return 0;
}
