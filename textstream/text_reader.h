// Reading under the text-mode rules, the same on every platform: a carriage
// return directly before a line feed is dropped, the first Ctrl-Z (byte 26)
// ends the input, and every other byte (a lone CR, a zero byte, bytes of 128
// and more) arrives unchanged. The raw bytes are read in large blocks.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "textstream/byte_stream.h"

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

  explicit TextReader(ByteSource& source, std::size_t block_size = kBlockSize);

  // The next block of decoded text; an empty view at the end of the input.
  // The view stays valid until the next call.
  std::string_view NextBlock();

  // The same text with every rule applied but the folding of CR LF: a CR
  // directly before a line feed is still there, and always in the same
  // block as that line feed. For readers that split the text into lines
  // themselves and drop the CR at the end of a line, which saves the search
  // and the moving of the text that the folding costs.
  std::string_view NextUnfoldedBlock() override;

  // True when the end of the input came from a read error.
  bool failed() const { return source_.failed(); }

 private:
  ByteSource& source_;
  std::vector<char> buffer_;
  bool pending_cr_ = false;  // a CR ended the previous raw block
  bool ended_ = false;       // end of the input or a Ctrl-Z was reached
};

}  // namespace textstream
