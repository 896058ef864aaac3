// Fuzz harness for mark2code's conversion of a byte stream: besides the
// properties of every conversion, each line of markup text gives one line of
// coded text, the stream agrees with the conversion of its decoded text, and
// the warnings noted do not depend on how the input is read, nor on the
// chunks that workers convert them in.
//
// Leading byte: bits 0-2 the chunk size, bits 3-5 the block size, bits 6-7
// the size of the chunks of lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/warning_properties.h"
#include "in_memory_run.h"
#include "mark2code/chunked_conversion.h"
#include "mark2code/markup_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fuzz::StreamConversion convert = [](textstream::TextReader& in, textstream::TextWriter& out) {
    mark2code::ConvertMarkup(in, out);
  };
  const std::string written = fuzz::CheckConversion(convert, raw, data[0]);
  const std::string out = fuzz::DecodeText(written);
  const std::string in = fuzz::DecodeText(raw);
  std::size_t in_lines = static_cast<std::size_t>(std::count(in.begin(), in.end(), '\n'));
  if (!in.empty() && in.back() != '\n') ++in_lines;
  FUZZ_CHECK(static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) == in_lines &&
                 (out.empty() || out.back() == '\n'),
             "every line of markup text gives one line of coded text");
  FUZZ_CHECK(out == mark2code::ConvertMarkupText(in),
             "converting the stream and converting its decoded text agree");

  // The warnings: noting them changes nothing written, they are the same
  // whatever the chunks and blocks, every line is counted, and the lines cut
  // short by a zero byte are the lines of the decoded text that hold one.
  const auto convert_noting = [](textstream::TextReader& in, textstream::TextWriter& out,
                                 mark2code::ConversionWarnings* warnings) {
    mark2code::ConvertMarkup(in, out, warnings);
  };
  const mark2code::ConversionWarnings whole =
      fuzz::CheckWarnings<mark2code::ConversionWarnings>(convert_noting, raw, data[0], written);
  FUZZ_CHECK(whole.text.line == in_lines, "every line is counted");
  std::size_t zero_lines = 0;
  for (std::size_t at = 0; at < in.size();) {
    std::size_t end = std::min(in.find('\n', at), in.size());
    if (in.find('\0', at) < end) ++zero_lines;
    at = end + 1;
  }
  FUZZ_CHECK(whole.text.zero_byte_lines.count == zero_lines,
             "the lines cut short are those that hold a zero byte");

  // In chunks of lines on several threads, from the rows the chunks before
  // leave and from rows guessed wrong: the same bytes and warnings.
  static constexpr std::size_t kLineChunks[] = {1, 4, 33, 300};
  for (bool guess : {false, true}) {
    mark2code::ChunkSettings settings;
    settings.chunk_size = kLineChunks[data[0] >> 6];
    settings.longest_chunk = 4 * settings.chunk_size;
    settings.guess_every_row = guess;
    mark2code::ConversionWarnings in_chunks;
    const fuzz::StreamConversion convert_in_chunks = [&](textstream::TextReader& reader,
                                                         textstream::TextWriter& writer) {
      mark2code::ConvertMarkupInChunks(reader, writer, &in_chunks, settings, 3);
    };
    FUZZ_CHECK(fuzz::ConvertBytes(convert_in_chunks, raw, fuzz::ChunkFor(data[0]), fuzz::BlockFor(data[0])) == written,
               "converting in chunks of lines writes the same bytes");
    FUZZ_CHECK(fuzz::WarningsReport(in_chunks) == fuzz::WarningsReport(whole),
               "converting in chunks of lines notes the same warnings");
  }
  return 0;
}
