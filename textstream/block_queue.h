// The one way blocks pass between threads: a queue of owned blocks, each
// moved in by one side and moved out by the other, in order. Closing it
// (no block follows) and failing it (the run stops: every side lets go at
// once) are sticky, and either wakes every thread that waits on it. One
// mutex guards it; a side is woken only where it waits, and a side that
// takes blocks in bursts (a thread that reads or writes files) is woken
// once for several blocks, not once for each.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace textstream {

template <typename Block>
class BlockQueue {
 public:
  // At most `capacity` blocks wait in the queue (at least 1); a side that
  // moves one more in waits for room. A side that waits for a block is
  // woken once `wake_at` blocks wait (at most `capacity`), or at a Hurry.
  explicit BlockQueue(std::size_t capacity = static_cast<std::size_t>(-1), std::size_t wake_at = 1)
      : capacity_(capacity == 0 ? 1 : capacity),
        wake_at_(wake_at == 0 ? 1 : wake_at > capacity_ ? capacity_ : wake_at) {}
  BlockQueue(const BlockQueue&) = delete;
  BlockQueue& operator=(const BlockQueue&) = delete;

  // Moves `block` in, waiting while the queue is full. False, with `block`
  // left as it was, once the queue is closed or failed.
  bool Push(Block& block) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (blocks_.size() >= capacity_ && !closed_ && !failed_) {
      ++pushers_waiting_;
      room_.wait(lock, [this] { return blocks_.size() < capacity_ || closed_ || failed_; });
      --pushers_waiting_;
    }
    if (closed_ || failed_) return false;
    blocks_.push_back(std::move(block));
    if (poppers_waiting_ > 0 && (hurry_ || blocks_.size() >= wake_at_)) block_in_.notify_one();
    return true;
  }
  bool Push(Block&& block) { return Push(block); }

  // Moves the next block out into `block`, waiting for one. False once the
  // queue is failed, or closed with no block left in it.
  bool Pop(Block& block) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (blocks_.empty() && !closed_ && !failed_) {
      ++poppers_waiting_;
      block_in_.wait(lock, [this] {
        return blocks_.size() >= wake_at_ || (hurry_ && !blocks_.empty()) || closed_ || failed_;
      });
      --poppers_waiting_;
    }
    return TakeFront(block);
  }

  // The same without waiting: false where no block is in the queue now.
  bool TryPop(Block& block) {
    std::lock_guard<std::mutex> lock(mutex_);
    return TakeFront(block);
  }

  // The blocks in the queue are wanted now: a side that waits for them is
  // woken whatever their count, until the queue is next empty.
  void Hurry() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hurry_ = true;
    }
    block_in_.notify_all();
  }

  // No block follows: the blocks in the queue are still moved out, then
  // Pop says the end.
  void Close() { End(closed_); }
  // The run stops: every Push and Pop, waiting or not, returns false from
  // now on, and the blocks left in the queue stay there.
  void Fail() { End(failed_); }
  bool failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
  }

 private:
  // Under the lock.
  bool TakeFront(Block& block) {
    if (failed_ || blocks_.empty()) return false;
    block = std::move(blocks_.front());
    blocks_.pop_front();
    if (blocks_.empty()) hurry_ = false;
    if (pushers_waiting_ > 0) room_.notify_one();
    return true;
  }

  void End(bool& flag) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      flag = true;
    }
    block_in_.notify_all();
    room_.notify_all();
  }

  const std::size_t capacity_;
  const std::size_t wake_at_;
  mutable std::mutex mutex_;
  std::condition_variable block_in_;
  std::condition_variable room_;
  std::deque<Block> blocks_;
  int poppers_waiting_ = 0;
  int pushers_waiting_ = 0;
  bool hurry_ = false;
  bool closed_ = false;
  bool failed_ = false;
};

}  // namespace textstream
