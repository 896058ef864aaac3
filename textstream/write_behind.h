// Writing behind on a thread of its own: the blocks a writer hands over are
// written while it fills the next ones, so that the kernel's copy of them
// into a file runs beside the conversion. The sink gets the very writes, in
// the very order, that writing in turn gives it: none after the first that
// failed, then its close; and the writer learns of a failure no later than
// at the close.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "textstream/byte_stream.h"
#include "textstream/thread.h"

namespace textstream {

class WriteBehindSink final : public ByteSink {
 public:
  static constexpr std::size_t kBlocks = 8;

  // Starts writing behind into `sink`, with up to `blocks` blocks waiting
  // to be written. Null where no thread can start (a build without
  // threads): the sink is then written in turn. `sink` must outlive the
  // writing behind.
  static std::unique_ptr<WriteBehindSink> Start(ByteSink& sink, std::size_t blocks = kBlocks);
  // Writes what was handed over and not yet written, as writing in turn
  // would have, and waits until the thread has ended; the sink is not closed.
  ~WriteBehindSink() override;
  WriteBehindSink(const WriteBehindSink&) = delete;
  WriteBehindSink& operator=(const WriteBehindSink&) = delete;

  // Takes the first `used` bytes of `block` to be written and puts in its
  // place an empty block of the same size, waiting for one while `blocks`
  // are in hand. False once a write has failed: nothing more is written.
  bool WriteBlock(std::vector<char>& block, std::size_t used);
  // Waits until every block handed over is written; false if a write failed.
  bool Settle();

  // Copies `size` bytes into a block of their own, for writers that keep
  // their memory.
  bool Write(const char* data, std::size_t size) override;
  // Writes what is left, then closes the sink. False if any write or the
  // close failed.
  bool Close() override;
  SystemError error() const override { return sink_.error(); }

 private:
  struct Pending {
    std::vector<char> block;
    std::size_t used;
  };

  WriteBehindSink(ByteSink& sink, std::size_t blocks);
  void WriteBlocks();
  // Ends the thread once every block handed over is written.
  void Finish();

  ByteSink& sink_;
  const std::size_t blocks_;
  std::mutex mutex_;
  std::condition_variable handed_;  // blocks wait to be written, or the end came
  std::condition_variable written_;  // a block was written and is free again
  // Under the mutex: the blocks waiting, the one being written, the empty
  // ones, and how many blocks there are in all.
  std::deque<Pending> pending_;
  bool writing_ = false;
  std::vector<std::vector<char>> free_;
  std::size_t made_ = 0;
  bool failed_ = false;
  // What a write threw (memory ran out), thrown again to the writer.
  std::exception_ptr thrown_;
  bool hurry_ = false;  // every block waiting is to be written now
  bool finishing_ = false;
  bool thread_waits_ = false;
  bool writer_waits_ = false;
  bool closed_ = false;
  Thread thread_;
};

}  // namespace textstream
