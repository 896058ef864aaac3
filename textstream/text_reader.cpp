// Reading a file under the text-mode rules: CR LF arrives as a line feed and
// the first Ctrl-Z ends the text; blocks are decoded as they are read.
#include "textstream/text_reader.h"

#include <cstring>

namespace textstream {

namespace {
constexpr char kCtrlZ = 26;
}

TextReader::TextReader(platform::ByteSource& source, std::size_t block_size)
    : source_(source), buffer_(block_size + 1) {}

TextReader::Span TextReader::ReadRaw() {
  // A block lent in place of the reader's own memory may be changed too; at
  // the end, a CR held back goes into the reader's own memory.
  const platform::LentBytes block = source_.LendBlock(buffer_.data() + 1, buffer_.size() - 1);
  return Span{block.data, block.size};
}

TextReader::Span TextReader::Decode(Span raw) {
  char* begin = raw.data;
  std::size_t got = raw.size;
  if (got == 0) {
    ended_ = true;
  } else if (const void* z = std::memchr(raw.data, kCtrlZ, got)) {
    const std::size_t before = static_cast<std::size_t>(static_cast<const char*>(z) - raw.data);
    after_ctrl_z_in_block_ = got - before - 1;
    got = before;
    ended_ = true;
    stopped_at_ctrl_z_ = true;
  }
  if (pending_cr_) {
    pending_cr_ = false;
    *--begin = '\r';
  }
  char* end = raw.data + got;
  // A CR at the end of the block may be the first half of a CR LF: it goes
  // with the next block, so that a CR LF is never split.
  if (!ended_ && got > 0 && end[-1] == '\r') {
    pending_cr_ = true;
    --end;
  }
  if (end != begin) last_char_ = end[-1];
  return Span{begin, static_cast<std::size_t>(end - begin)};
}

std::size_t TextReader::ReadUnfolded(char* text, std::size_t capacity) {
  while (!ended_) {
    // The first place is kept for a CR held back from the previous call.
    char* raw = pending_cr_ ? text + 1 : text;
    const std::size_t decoded = Decode(Span{raw, source_.Read(raw, capacity - 1)}).size;
    if (decoded != 0) return decoded;
  }
  return 0;
}

TextReader::Span TextReader::NextUnfolded() {
  while (!ended_) {
    // The byte before the block is kept for a CR held back from the
    // previous block.
    const Span decoded = Decode(ReadRaw());
    if (decoded.size != 0) return decoded;
  }
  return Span{};
}

std::string_view TextReader::NextUnfoldedBlock() {
  const Span block = NextUnfolded();
  return std::string_view(block.data, block.size);
}

std::uint64_t TextReader::CountBytesAfterCtrlZ(std::uint64_t limit) {
  if (!stopped_at_ctrl_z_) return 0;
  std::uint64_t count = after_ctrl_z_in_block_;
  while (count <= limit) {
    const std::size_t got = ReadRaw().size;
    if (got == 0) break;
    count += got;
  }
  return count;
}

}  // namespace textstream
