// Reading ahead on a thread of its own: a few blocks of a source are read
// while the reader works on the block before them, so that the kernel's copy
// of a file into memory runs beside the conversion. The reader gets the very
// bytes, the very end and the very error that reading the source in turn
// gives, each where reading in turn gives it. The blocks pass both ways
// through block queues: read ones to the reader, given back ones to the
// thread.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "textstream/block_queue.h"
#include "platform/byte_stream.h"
#include "platform/thread.h"

namespace textstream {

class ReadAheadSource final : public ByteSource {
 public:
  static constexpr std::size_t kBlocks = 8;

  // A block read ahead, lent to the reader until its next call; a text
  // reader puts a CR held back from the block before in the byte before it.
  using Block = LentBytes;

  // Starts reading `source` ahead, up to `blocks` blocks of `block_size`
  // bytes, each taken with one Read of `block_size` bytes, as a text reader
  // in turn takes them. Null where no thread can start (a build without
  // threads): the source is then read in turn. `source` must outlive the
  // reading ahead.
  static std::unique_ptr<ReadAheadSource> Start(ByteSource& source, std::size_t block_size,
                                                std::size_t blocks = kBlocks);
  // Stops reading ahead and waits until the thread has ended.
  ~ReadAheadSource() override;
  ReadAheadSource(const ReadAheadSource&) = delete;
  ReadAheadSource& operator=(const ReadAheadSource&) = delete;

  // The next block; at the end of the input, an empty one from then on.
  Block NextBlock();
  // The same for a text reader: the block read ahead in place of its own
  // memory, which is used for nothing but the end. What Read left of the
  // block lent comes first: a reader may take the text both ways in turn.
  // The byte before it is free, copied out already.
  LentBytes LendBlock(char* own, std::size_t) override {
    if (unread_size_ > 0) {
      const LentBytes rest{const_cast<char*>(unread_), unread_size_};
      unread_size_ = 0;
      return rest;
    }
    const Block block = NextBlock();
    return block.size > 0 ? block : LentBytes{own, 0};
  }

  // Copies out of the blocks, for readers that bring their own memory.
  std::size_t Read(char* buffer, std::size_t capacity) override;
  // Once the reader has come to the end: true if a read error ended the
  // input, and why. False before that.
  bool failed() const override { return failed_; }
  SystemError error() const override { return error_; }

 private:
  // A block, owned by the side that holds it.
  struct Slot {
    std::vector<char> bytes;  // one spare byte, then the block's bytes
    std::size_t size = 0;     // 0: the end, as the thread read it
    bool failed = false;      // at the end: a read error made it
    SystemError error;
  };

  ReadAheadSource(ByteSource& source, std::size_t block_size, std::size_t blocks);
  // The thread's work: reads into each block given back, until the end.
  void ReadBlocks();

  // The thread's own: the source.
  ByteSource& source_;
  const std::size_t block_size_;
  // Blocks read, to the reader; blocks given back, to the thread.
  BlockQueue<Slot> read_;
  BlockQueue<Slot> given_back_;
  // The reader's own: the block lent, and the end as the reader saw it.
  Slot lent_;
  bool lending_ = false;
  bool at_end_ = false;
  bool failed_ = false;
  SystemError error_;
  // The part of the lent block that Read has not copied out yet.
  const char* unread_ = nullptr;
  std::size_t unread_size_ = 0;
  Thread thread_;
};

}  // namespace textstream
