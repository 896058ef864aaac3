// Reading ahead on a thread of its own; see read_ahead.h.
#include "textstream/read_ahead.h"

#include <algorithm>
#include <cstring>

namespace textstream {

namespace {

// The thread that read all its blocks sleeps until this many are given back,
// and then reads them one after another: it is woken once for them, not once
// for each.
std::size_t WakeAfter(std::size_t blocks) { return std::max<std::size_t>(1, blocks / 2); }

}  // namespace

std::unique_ptr<ReadAheadSource> ReadAheadSource::Start(ByteSource& source, std::size_t block_size,
                                                        std::size_t blocks) {
  std::unique_ptr<ReadAheadSource> ahead(new ReadAheadSource(source, block_size, blocks));
  if (!ahead->thread_.Start([reading = ahead.get()] { reading->ReadBlocks(); })) return nullptr;
  return ahead;
}

ReadAheadSource::ReadAheadSource(ByteSource& source, std::size_t block_size, std::size_t blocks)
    : source_(source), block_size_(std::max<std::size_t>(1, block_size)),
      slots_(std::max<std::size_t>(1, blocks)) {
  for (Slot& slot : slots_) slot.bytes.resize(block_size_ + 1);
}

ReadAheadSource::~ReadAheadSource() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  slots_freed_.notify_one();
  thread_.Join();
}

void ReadAheadSource::ReadBlocks() {
  const std::size_t count = slots_.size();
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    if (filled_ == count) {
      thread_waits_ = true;
      slots_freed_.wait(lock, [&] { return stop_ || count - filled_ >= WakeAfter(count); });
      thread_waits_ = false;
    }
    if (stop_) return;
    Slot& slot = slots_[next_read_];
    lock.unlock();
    // Only this thread touches the source and a slot not yet read.
    slot.size = source_.Read(slot.bytes.data() + 1, block_size_);
    const bool end = slot.size == 0;
    const bool failed = end && source_.failed();
    const SystemError error = failed ? source_.error() : SystemError();
    lock.lock();
    ++filled_;
    next_read_ = (next_read_ + 1) % count;
    if (end) {
      end_failed_ = failed;
      end_error_ = error;
    }
    if (reader_waits_) block_read_.notify_one();
    if (end) return;
  }
}

ReadAheadSource::Block ReadAheadSource::NextBlock() {
  unread_size_ = 0;
  if (at_end_) return Block{};
  std::unique_lock<std::mutex> lock(mutex_);
  if (lending_) {
    lending_ = false;
    --filled_;
    lent_ = (lent_ + 1) % slots_.size();
    if (thread_waits_ && slots_.size() - filled_ >= WakeAfter(slots_.size())) {
      slots_freed_.notify_one();
    }
  }
  if (filled_ == 0) {
    reader_waits_ = true;
    block_read_.wait(lock, [&] { return filled_ > 0; });
    reader_waits_ = false;
  }
  Slot& slot = slots_[lent_];
  if (slot.size == 0) {
    // The end, as the thread read it; it has read nothing after it.
    at_end_ = true;
    failed_ = end_failed_;
    error_ = end_error_;
    return Block{};
  }
  lending_ = true;
  return Block{slot.bytes.data() + 1, slot.size};
}

std::size_t ReadAheadSource::Read(char* buffer, std::size_t capacity) {
  if (unread_size_ == 0) {
    const Block block = NextBlock();
    unread_ = block.data;
    unread_size_ = block.size;
  }
  const std::size_t n = std::min(capacity, unread_size_);
  if (n > 0) std::memcpy(buffer, unread_, n);
  unread_ += n;
  unread_size_ -= n;
  return n;
}

}  // namespace textstream
