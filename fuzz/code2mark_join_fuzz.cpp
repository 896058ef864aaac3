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
#include "platform/memory_stream.h"

namespace {

fuzz::StreamConversion Noting(code2mark::ConversionWarnings& warnings) {
  return [&warnings](textstream::TextReader& in, textstream::TextWriter& out) {
    code2mark::RunJoinPass(in, out, &warnings);
  };
}

std::string Report(const code2mark::ConversionWarnings& warnings) {
  textstream::StringSink errors;
  code2mark::ReportWarnings(warnings, "in.txt", errors);
  return errors.data();
}

}  // namespace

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
  code2mark::ConversionWarnings whole;
  code2mark::ConversionWarnings chunked;
  const std::string noted = fuzz::ConvertBytes(Noting(whole), raw, 0, textstream::TextReader::kBlockSize);
  fuzz::ConvertBytes(Noting(chunked), raw, fuzz::ChunkFor(data[0]), fuzz::BlockFor(data[0]));
  FUZZ_CHECK(noted == out, "noting the warnings changes nothing written");
  FUZZ_CHECK(Report(whole) == Report(chunked), "the warnings do not depend on how the input is read");
  return 0;
}
