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
#include "textstream/lent_blocks.h"
#include "platform/byte_stream.h"
#include "platform/thread.h"

namespace textstream {

class ReadAheadSource final : public LentBlocksSource {
 public:
  static constexpr std::size_t kBlocks = 8;

  // A block read ahead, lent to the reader until its next call; a text
  // reader puts a CR held back from the block before in the byte before it.
  using Block = platform::LentBytes;

  // Starts reading `source` ahead, up to `blocks` blocks of `block_size`
  // bytes, each taken with one Read of `block_size` bytes, as a text reader
  // in turn takes them. Null where no thread can start (a build without
  // threads): the source is then read in turn. `source` must outlive the
  // reading ahead.
  static std::unique_ptr<ReadAheadSource> Start(platform::ByteSource& source,
                                                std::size_t block_size,
                                                std::size_t blocks = kBlocks);
  // Stops reading ahead and waits until the thread has ended.
  ~ReadAheadSource() override;
  ReadAheadSource(const ReadAheadSource&) = delete;
  ReadAheadSource& operator=(const ReadAheadSource&) = delete;

  // The next block; at the end of the input, an empty one from then on.
  Block NextBlock() { return lent_.Next(); }

 private:
  ReadAheadSource(platform::ByteSource& source, std::size_t block_size, std::size_t blocks);
  // The thread's work: reads into each block given back, until the end.
  void ReadBlocks();

  // The thread's own: the source.
  platform::ByteSource& source_;
  const std::size_t block_size_;
  // Blocks read, to the reader; blocks given back, to the thread.
  BlockQueue<ReadSlot> read_;
  BlockQueue<ReadSlot> given_back_;
  platform::Thread thread_;
};

}  // namespace textstream
