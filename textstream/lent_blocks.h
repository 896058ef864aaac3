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
  SystemError error;
};

class LentBlocks {
 public:
  LentBlocks(BlockQueue<ReadSlot>& read, BlockQueue<ReadSlot>& given_back)
      : read_(read), given_back_(given_back) {}

  // Gives the block lent back and lends the next; an empty one at the end,
  // and from then on. A queue that failed ends the blocks as a read error.
  LentBytes Next();
  // Copies out of the blocks, for readers that bring their own memory.
  std::size_t Read(char* buffer, std::size_t capacity);
  // Once the end was met: true if a read error made it, and why.
  bool failed() const { return failed_; }
  SystemError error() const { return error_; }

 private:
  BlockQueue<ReadSlot>& read_;
  BlockQueue<ReadSlot>& given_back_;
  ReadSlot lent_;
  bool lending_ = false;
  bool at_end_ = false;
  bool failed_ = false;
  SystemError error_;
  // The part of the lent block that Read has not copied out yet.
  const char* unread_ = nullptr;
  std::size_t unread_size_ = 0;
};

}  // namespace textstream
