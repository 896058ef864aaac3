// Reading ahead on a thread of its own: a few blocks of a source are read
// while the reader works on the block before them, so that the kernel's copy
// of a file into memory runs beside the conversion. The reader gets the very
// bytes, the very end and the very error that reading the source in turn
// gives, each where reading in turn gives it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "textstream/byte_stream.h"
#include "textstream/thread.h"

namespace textstream {

class ReadAheadSource final : public ByteSource {
 public:
  static constexpr std::size_t kBlocks = 8;

  // A block read ahead, lent to the reader until its next call. The byte
  // before `data` belongs to the block too, and the reader may change any
  // of them: a text reader puts a CR held back from the block before there.
  struct Block {
    char* data = nullptr;
    std::size_t size = 0;  // 0: the end of the input, or a read error
  };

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

  // Copies out of the blocks, for readers that bring their own memory.
  std::size_t Read(char* buffer, std::size_t capacity) override;
  // Once the reader has come to the end: true if a read error ended the
  // input, and why. False before that.
  bool failed() const override { return failed_; }
  SystemError error() const override { return error_; }

 private:
  struct Slot {
    std::vector<char> bytes;  // one spare byte, then the block's bytes
    std::size_t size = 0;
  };

  ReadAheadSource(ByteSource& source, std::size_t block_size, std::size_t blocks);
  void ReadBlocks();

  ByteSource& source_;
  const std::size_t block_size_;
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable block_read_;  // a block was read, or the input ended
  std::condition_variable slots_freed_;  // the reader gave back blocks, or reading stops
  // Under the mutex: blocks read and not yet given back (the one lent
  // included), where the next read goes, and whether each side waits.
  std::size_t filled_ = 0;
  std::size_t next_read_ = 0;
  bool reader_waits_ = false;
  bool thread_waits_ = false;
  bool stop_ = false;
  // The end as the thread read it: whether a read error made it, and why.
  bool end_failed_ = false;
  SystemError end_error_;
  // The reader's own: the slot lent, and the end as the reader saw it.
  std::size_t lent_ = 0;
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
