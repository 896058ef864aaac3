// The reader's side of blocks read on another thread, for reading ahead and
// for reading a file back behind its writer: the blocks come through one
// block queue and go back through another, each lent to the reader until
// its next call, and the end that closes them, with the read error that made
// it, is kept once met.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/system_error.h"
#include "textstream/block_queue.h"

namespace textstream {

// A block, owned by the side that holds it.
struct ReadSlot {
  std::vector<char> bytes;  // one spare byte, then the block's bytes
  std::size_t size = 0;     // 0: the end, as the other thread read it
  bool failed = false;      // at the end: a read error made it
  platform::SystemError error;
};

class LentBlocks {
 public:
  LentBlocks(BlockQueue<ReadSlot>& read, BlockQueue<ReadSlot>& given_back)
      : read_(read), given_back_(given_back) {}

  // Gives the block lent back and lends the next; an empty one at the end,
  // and from then on. A queue that failed ends the blocks as a read error.
  platform::LentBytes Next();
  // The same for a text reader, in place of its own memory `own`, which is
  // used for nothing but the end. What Read left of the block lent comes
  // first, so a reader may take the text both ways in turn; the byte before
  // it is free, copied out already.
  platform::LentBytes Lend(char* own) {
    if (unread_size_ > 0) {
      const platform::LentBytes rest{const_cast<char*>(unread_), unread_size_};
      unread_size_ = 0;
      return rest;
    }
    const platform::LentBytes block = Next();
    return block.size > 0 ? block : platform::LentBytes{own, 0};
  }
  // Copies out of the blocks, for readers that bring their own memory.
  std::size_t Read(char* buffer, std::size_t capacity);
  // Once the end was met: true if a read error made it, and why.
  bool failed() const { return failed_; }
  platform::SystemError error() const { return error_; }

 private:
  BlockQueue<ReadSlot>& read_;
  BlockQueue<ReadSlot>& given_back_;
  ReadSlot lent_;
  bool lending_ = false;
  bool at_end_ = false;
  bool failed_ = false;
  platform::SystemError error_;
  // The part of the lent block that Read has not copied out yet.
  const char* unread_ = nullptr;
  std::size_t unread_size_ = 0;
};

// A source whose blocks another thread reads: reading ahead, and reading a
// file back behind its writer.
class LentBlocksSource : public platform::ByteSource {
 public:
  LentBlocksSource(BlockQueue<ReadSlot>& read, BlockQueue<ReadSlot>& given_back)
      : lent_(read, given_back) {}

  platform::LentBytes LendBlock(char* own, std::size_t) override { return lent_.Lend(own); }
  std::size_t Read(char* buffer, std::size_t capacity) override {
    return lent_.Read(buffer, capacity);
  }
  // Once the reader has come to the end: true if a read error ended the
  // input, and why. False before that.
  bool failed() const override { return lent_.failed(); }
  platform::SystemError error() const override { return lent_.error(); }

 protected:
  // The reader's own: the block lent, and the end as the reader saw it.
  LentBlocks lent_;
};

}  // namespace textstream
