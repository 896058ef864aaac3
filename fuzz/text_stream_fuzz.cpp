// Fuzz harness for the text-mode layer: reading (CR LF folded, the first Ctrl-Z
// ends), splitting into lines and writing (LF as CR LF), each checked against a
// byte-by-byte model, in small chunks and blocks as well as whole.
//
// Leading byte: bits 0-2 pick the read chunk and the write piece, bits 3-5 the
// block size of the reader and the writer, bit 6 a sink that fails at its
// second write, bit 7 a sink that fails at close.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "folded_text.h"
#include "fuzz/fuzz_check.h"
#include "platform/memory_stream.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kSizes[8] = {0, 1, 2, 3, 4, 7, 16, 4096};

std::string ModelDecode(std::string_view raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.size() && raw[i] != kCtrlZ; ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text += raw[i];
  }
  return text;
}

std::string ModelEncode(std::string_view text) {
  std::string raw;
  for (char c : text) {
    if (c == '\n') raw += '\r';
    raw += c;
  }
  return raw;
}

std::string Decode(std::string_view raw, std::size_t chunk, std::size_t block) {
  platform::StringSource source(raw, chunk);
  textstream::TextReader reader(source, block);
  textstream::FoldingReader folded(reader);
  std::string text;
  for (auto b = folded.NextBlock(); !b.empty(); b = folded.NextBlock()) {
    FUZZ_CHECK(b.size() <= block + 1, "a decoded block fits the block and a held-back CR");
    text.append(b);
  }
  FUZZ_CHECK(!reader.failed(), "a clean end is no read error");
  return text;
}

// The unfolded blocks joined, with each CR LF then folded: every CR that
// stands before a line feed must have come in the same block as that line feed.
std::string DecodeUnfolded(std::string_view raw, std::size_t chunk, std::size_t block) {
  platform::StringSource source(raw, chunk);
  textstream::TextReader reader(source, block);
  std::string text;
  for (auto b = reader.NextUnfoldedBlock(); !b.empty(); b = reader.NextUnfoldedBlock()) {
    if (!text.empty() && text.back() == '\r') {
      FUZZ_CHECK(b.front() != '\n', "a CR LF is never split between unfolded blocks");
    }
    text.append(b);
  }
  std::string folded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    folded += text[i];
  }
  return folded;
}

void CheckEncode(std::string_view text, std::size_t piece, std::size_t block, bool fail_write,
                 bool fail_close) {
  platform::StringSink sink;
  if (fail_write) sink.FailAtWrite(2);
  if (fail_close) sink.FailAtClose();
  textstream::TextWriter writer(sink, block);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t n = piece == 0 ? text.size() - at : std::min(piece, text.size() - at);
    if (n == 1) {
      writer.Put(text[at]);
    } else {
      writer.Write(text.substr(at, n));
    }
    at += n;
  }
  bool closed = writer.Close();
  std::string expected = ModelEncode(text);
  FUZZ_CHECK(sink.closed(), "closing the writer closes the sink");
  FUZZ_CHECK(closed == !writer.failed(), "Close reports the sticky error");
  if (fail_close) FUZZ_CHECK(!closed, "a failed close is reported");
  // More than one block of output takes a second write to the sink.
  if (fail_write && expected.size() > std::max<std::size_t>(block, 2)) {
    FUZZ_CHECK(!closed, "a failed write is reported");
  }
  if (closed) {
    FUZZ_CHECK(sink.data() == expected, "every LF is written as CR LF, every other byte as is");
  } else {
    FUZZ_CHECK(expected.compare(0, sink.data().size(), sink.data()) == 0,
               "nothing is written after a failure but a prefix of the output");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t chunk = kSizes[mode & 7];
  std::size_t block = kSizes[(mode >> 3) & 7];
  if (block == 0) block = textstream::TextReader::kBlockSize;

  std::string expected = ModelDecode(raw);
  FUZZ_CHECK(Decode(raw, chunk, block) == expected, "decoding in chunks matches the model");
  FUZZ_CHECK(Decode(raw, 0, textstream::TextReader::kBlockSize) == expected,
             "decoding whole matches the model");
  FUZZ_CHECK(DecodeUnfolded(raw, chunk, block) == expected,
             "unfolded blocks with their CR LF folded match the model");

  CheckEncode(expected, chunk, block, (mode & 0x40) != 0, (mode & 0x80) != 0);
  // Writing and reading back gives the text again.
  FUZZ_CHECK(Decode(ModelEncode(expected), chunk, block) == expected,
             "what is written reads back as the same text");
  return 0;
}
