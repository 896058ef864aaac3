// Reading under the text-mode rules, the same on every platform: a carriage
// return directly before a line feed is dropped, the first Ctrl-Z (byte 26)
// ends the input, and every other byte (a lone CR, a zero byte, bytes of 128
// and more) arrives unchanged. The raw bytes are read in large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/byte_stream.h"

namespace textstream {

// Decoded text handed over block by block, with every rule of reading
// applied but the folding of CR LF: a CR directly before a line feed is
// still there, and always in the same block as that line feed.
class UnfoldedBlocks {
 public:
  virtual ~UnfoldedBlocks() = default;
  // The next block; an empty view at the end of the text. The view stays
  // valid until the next call.
  virtual std::string_view NextUnfoldedBlock() = 0;
};

class TextReader : public UnfoldedBlocks {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Reads `source` in blocks of `block_size` bytes; a source that reads
  // ahead lends its own blocks of that size, which are read where they lie.
  explicit TextReader(platform::ByteSource& source, std::size_t block_size = kBlockSize);

  // The next block of decoded text with every rule applied but the folding
  // of CR LF: a CR directly before a line feed is still there, and always in
  // the same block as that line feed; an empty view at the end of the input.
  // The view stays valid until the next call. Readers split the text into
  // lines themselves and drop the CR at the end of a line, which saves a
  // second search and the moving of the text that folding would cost.
  std::string_view NextUnfoldedBlock() override;

  // The same text as NextUnfoldedBlock, put straight into `text` from
  // `text[0]` on, for a reader that gathers it where it is used: reads the
  // source for up to `capacity` - 1 bytes (at least 1), again only where a
  // read gave no more than a CR held back, and returns how many characters
  // it put there, at most `capacity`; 0 at the end of the input. A CR at the
  // end is held back for the next call, so that a CR LF is never split
  // between two calls. Calls of both kinds may follow each other.
  std::size_t ReadUnfolded(char* text, std::size_t capacity);

  // True when the end of the input came from a read error. A text that a
  // Ctrl-Z ended was read without one, whatever the count of the bytes after
  // the Ctrl-Z meets.
  bool failed() const { return !stopped_at_ctrl_z_ && source_.failed(); }

  // After the end of the text: true when a Ctrl-Z ended it.
  bool stopped_at_ctrl_z() const { return stopped_at_ctrl_z_; }
  // True when the text handed over is empty or ends with a line feed, so
  // that whatever ended it stands at the start of a line of its own.
  bool ends_at_line_start() const { return last_char_ == '\n'; }

  // After a Ctrl-Z ended the text: reads on to the end of the input and
  // returns how many bytes followed the Ctrl-Z. Counting stops once more
  // than `limit` were counted (an endless device), or at a read error; the
  // count is then what was read. The last block handed over is no longer
  // valid.
  std::uint64_t CountBytesAfterCtrlZ(std::uint64_t limit);

 private:
  // Characters the reader may change where they lie.
  struct Span {
    char* data = nullptr;
    std::size_t size = 0;
  };
  // The next raw block, after the slot kept for a CR held back.
  Span ReadRaw();
  // Applies the rules of reading to the raw bytes (none: the end of the
  // input), the byte before them free for a CR held back from the previous
  // block; returns the text to hand over, which may be empty.
  Span Decode(Span raw);
  // The next block of text that is not empty, or an empty one at the end.
  Span NextUnfolded();

  platform::ByteSource& source_;
  std::vector<char> buffer_;
  bool pending_cr_ = false;  // a CR ended the previous raw block
  bool ended_ = false;       // end of the input or a Ctrl-Z was reached
  bool stopped_at_ctrl_z_ = false;
  // The bytes after the Ctrl-Z in the raw block it was found in.
  std::size_t after_ctrl_z_in_block_ = 0;
  // The last character handed over; a line feed before the first.
  char last_char_ = '\n';
};

}  // namespace textstream
