// Runs one conversion over in-memory bytes, whole and in chunks, and checks
// the properties that hold for every conversion, whatever bytes come in.
#include "fuzz/conversion_properties.h"

#include "folded_text.h"
#include "fuzz/fuzz_check.h"
#include "platform/memory_stream.h"

namespace fuzz {

namespace {
constexpr std::size_t kSizes[8] = {0, 1, 2, 3, 4, 7, 16, 4096};
}

std::size_t ChunkFor(std::uint8_t mode) { return kSizes[mode & 7]; }

std::size_t BlockFor(std::uint8_t mode) {
  std::size_t block = kSizes[(mode >> 3) & 7];
  return block == 0 ? textstream::TextReader::kBlockSize : block;
}

std::string ConvertBytes(const StreamConversion& convert, std::string_view raw, std::size_t chunk,
                         std::size_t block) {
  platform::StringSource source(raw, chunk);
  textstream::TextReader reader(source, block);
  platform::StringSink sink;
  textstream::TextWriter writer(sink, block);
  convert(reader, writer);
  FUZZ_CHECK(writer.Close(), "writing to memory never fails");
  return sink.data();
}

std::string DecodeText(std::string_view raw) {
  platform::StringSource source(raw);
  textstream::TextReader reader(source);
  return textstream::ReadFoldedText(reader);
}

std::string CheckConversion(const FileConversion& convert, std::string_view raw, std::uint8_t mode,
                            bool takes_off_byte_order_mark) {
  const std::size_t whole = textstream::TextReader::kBlockSize;
  const std::string out = convert(raw, 0, whole);
  FUZZ_CHECK(out.find('\0') == std::string::npos, "no zero byte is ever written");
  for (std::size_t i = out.find('\n'); i != std::string::npos; i = out.find('\n', i + 1)) {
    FUZZ_CHECK(i > 0 && out[i - 1] == '\r', "every line feed is written as CR LF");
  }
  FUZZ_CHECK(convert(raw, 0, whole) == out, "the same input gives the same bytes");
  FUZZ_CHECK(convert(raw, ChunkFor(mode), BlockFor(mode)) == out,
             "input fed in chunks gives the same bytes as fed whole");
  // Nothing after a Ctrl-Z is read, so the line feed goes before it. A
  // byte-order mark that the conversion takes off is no text: a mark alone
  // has no last line.
  const std::string_view text = raw.substr(0, raw.find('\x1A'));
  const std::size_t mark =
      takes_off_byte_order_mark && text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  if (text.size() > mark && text.back() != '\n' && text.back() != '\r') {
    FUZZ_CHECK(convert(std::string(text) + "\n", ChunkFor(mode), BlockFor(mode)) == out,
               "a last line without its line feed converts as if it had one");
  }
  return out;
}

std::string CheckConversion(const StreamConversion& convert, std::string_view raw, std::uint8_t mode) {
  return CheckConversion(
      [&convert](std::string_view bytes, std::size_t chunk, std::size_t block) {
        return ConvertBytes(convert, bytes, chunk, block);
      },
      raw, mode);
}

}  // namespace fuzz
