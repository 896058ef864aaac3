// Writing behind on a thread of its own; see write_behind.h.
#include "textstream/write_behind.h"

#include <algorithm>
#include <utility>

namespace textstream {

namespace {

// The thread sleeps until this many blocks wait, and then writes them one
// after another: it is woken once for them, not once for each. A writer that
// waits for a block, a settle and the close wake it at once.
std::size_t WakeAt(std::size_t blocks) { return std::max<std::size_t>(1, blocks / 2); }

}  // namespace

std::unique_ptr<WriteBehindSink> WriteBehindSink::Start(ByteSink& sink, std::size_t blocks) {
  std::unique_ptr<WriteBehindSink> behind(new WriteBehindSink(sink, blocks));
  if (!behind->thread_.Start([writing = behind.get()] { writing->WriteBlocks(); })) return nullptr;
  return behind;
}

WriteBehindSink::WriteBehindSink(ByteSink& sink, std::size_t blocks)
    : sink_(sink), blocks_(std::max<std::size_t>(1, blocks)) {}

WriteBehindSink::~WriteBehindSink() { Finish(); }

void WriteBehindSink::WriteBlocks() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    if (pending_.empty()) {
      if (finishing_) return;
      thread_waits_ = true;
      handed_.wait(lock, [&] {
        return finishing_ || (!pending_.empty() && (hurry_ || pending_.size() >= WakeAt(blocks_)));
      });
      thread_waits_ = false;
      continue;
    }
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    writing_ = true;
    // After a failed write no more are made, as in turn; the blocks that
    // were handed over before the writer heard of it are dropped.
    const bool skip = failed_ || thrown_;
    lock.unlock();
    bool written = true;
    std::exception_ptr thrown;
    if (!skip) {
      try {
        written = sink_.Write(next.block.data(), next.used);
      } catch (...) {
        thrown = std::current_exception();
      }
    }
    lock.lock();
    writing_ = false;
    if (!written) failed_ = true;
    if (thrown) thrown_ = thrown;
    free_.push_back(std::move(next.block));
    if (writer_waits_) written_.notify_one();
  }
}

bool WriteBehindSink::WriteBlock(std::vector<char>& block, std::size_t used) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (thrown_) std::rethrow_exception(thrown_);
  if (failed_) return false;
  if (used == 0) return true;
  if (free_.empty() && made_ == blocks_) {
    writer_waits_ = true;
    if (thread_waits_) handed_.notify_one();
    written_.wait(lock, [&] { return !free_.empty(); });
    writer_waits_ = false;
    if (thrown_) std::rethrow_exception(thrown_);
    if (failed_) return false;
  }
  std::vector<char> empty;
  if (free_.empty()) {
    ++made_;
  } else {
    empty = std::move(free_.back());
    free_.pop_back();
  }
  empty.resize(block.size());
  pending_.push_back(Pending{std::move(block), used});
  block = std::move(empty);
  if (thread_waits_ && pending_.size() >= WakeAt(blocks_)) handed_.notify_one();
  return true;
}

bool WriteBehindSink::Settle() {
  std::unique_lock<std::mutex> lock(mutex_);
  hurry_ = true;
  if (thread_waits_) handed_.notify_one();
  writer_waits_ = true;
  written_.wait(lock, [&] { return pending_.empty() && !writing_; });
  writer_waits_ = false;
  hurry_ = false;
  if (thrown_) std::rethrow_exception(thrown_);
  return !failed_;
}

bool WriteBehindSink::Write(const char* data, std::size_t size) {
  std::vector<char> block(data, data + size);
  return WriteBlock(block, size);
}

void WriteBehindSink::Finish() {
  if (!thread_.running()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  handed_.notify_one();
  thread_.Join();
}

bool WriteBehindSink::Close() {
  if (closed_) return false;
  closed_ = true;
  Finish();
  if (thrown_) std::rethrow_exception(thrown_);
  // The sink is closed even after a failed write, as in turn.
  const bool closed = sink_.Close();
  return closed && !failed_;
}

}  // namespace textstream
