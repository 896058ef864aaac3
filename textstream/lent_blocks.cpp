// The reader's side of blocks read on another thread; see lent_blocks.h.
#include "textstream/lent_blocks.h"

#include <algorithm>
#include <cstring>

namespace textstream {

platform::LentBytes LentBlocks::Next() {
  unread_size_ = 0;
  if (at_end_) return platform::LentBytes{};
  if (lending_) {
    lending_ = false;
    given_back_.Push(lent_);
  }
  if (!read_.Pop(lent_)) {
    // The other side failed, or the run stops: as at a read error.
    lent_ = ReadSlot();
    lent_.failed = true;
  }
  if (lent_.size == 0) {
    // The end, as the other thread read it; it has read nothing after it.
    at_end_ = true;
    failed_ = lent_.failed;
    error_ = lent_.error;
    return platform::LentBytes{};
  }
  lending_ = true;
  return platform::LentBytes{lent_.bytes.data() + 1, lent_.size};
}

std::size_t LentBlocks::Read(char* buffer, std::size_t capacity) {
  if (unread_size_ == 0) {
    const platform::LentBytes block = Next();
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
