// Writing behind on a thread of its own: the blocks a writer hands over are
// written while it fills the next ones, so that the kernel's copy of them
// into a file runs beside the conversion. The sink gets the very writes, in
// the very order, that writing in turn gives it: none after the first that
// failed, then its close; and the writer learns of a failure no later than
// at the close. The blocks pass both ways through block queues: full ones
// to the thread, written ones back to the writer.
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "textstream/block_queue.h"
#include "platform/byte_stream.h"
#include "platform/thread.h"

namespace textstream {

class WriteBehindSink final : public platform::ByteSink {
 public:
  static constexpr std::size_t kBlocks = 8;

  // Starts writing behind into `sink`, with up to `blocks` blocks waiting
  // to be written. Null where no thread can start (a build without
  // threads): the sink is then written in turn. `sink` must outlive the
  // writing behind.
  static std::unique_ptr<WriteBehindSink> Start(platform::ByteSink& sink,
                                                std::size_t blocks = kBlocks);
  // Writes what was handed over and not yet written, as writing in turn
  // would have, and waits until the thread has ended; the sink is not closed.
  ~WriteBehindSink() override;
  WriteBehindSink(const WriteBehindSink&) = delete;
  WriteBehindSink& operator=(const WriteBehindSink&) = delete;

  // Takes the first `used` bytes of `block` to be written and puts in its
  // place an empty block of the same size, waiting for one while `blocks`
  // are in hand. False once a write has failed: nothing more is written.
  bool WriteBlock(std::vector<char>& block, std::size_t used) override;
  // Waits until every block handed over is written; false if a write failed.
  bool Settle() override;

  // Copies `size` bytes into a block of their own, for writers that keep
  // their memory.
  bool Write(const char* data, std::size_t size) override;
  // Writes what is left, then closes the sink. False if any write or the
  // close failed.
  bool Close() override;
  platform::SystemError error() const override { return sink_.error(); }

 private:
  struct Pending {
    std::vector<char> block;
    std::size_t used = 0;
  };

  WriteBehindSink(platform::ByteSink& sink, std::size_t blocks);
  // The thread's work: writes each block handed over, in order.
  void WriteBlocks();
  // Ends the thread once every block handed over is written.
  void Finish();
  // The writer's side once the thread has failed the queues: throws again
  // what a write threw (memory ran out); false for a failed write.
  bool Failed();

  // The thread's own, until it ends: the sink.
  platform::ByteSink& sink_;
  const std::size_t blocks_;
  // Blocks to write, to the thread; written ones, back to the writer. The
  // thread fails both at the first failed write, after setting `thrown_`.
  BlockQueue<Pending> pending_;
  BlockQueue<std::vector<char>> written_;
  std::exception_ptr thrown_;
  // The writer's own: how many blocks it made.
  std::size_t made_ = 0;
  bool closed_ = false;
  platform::Thread thread_;
};

}  // namespace textstream
