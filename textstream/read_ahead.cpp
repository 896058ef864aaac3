// Reading ahead on a thread of its own; see read_ahead.h.
#include "textstream/read_ahead.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace textstream {

std::unique_ptr<ReadAheadSource> ReadAheadSource::Start(ByteSource& source, std::size_t block_size,
                                                        std::size_t blocks) {
  std::unique_ptr<ReadAheadSource> ahead(new ReadAheadSource(source, block_size, blocks));
  if (!ahead->thread_.Start([reading = ahead.get()] { reading->ReadBlocks(); })) return nullptr;
  return ahead;
}

ReadAheadSource::ReadAheadSource(ByteSource& source, std::size_t block_size, std::size_t blocks)
    : source_(source), block_size_(std::max<std::size_t>(1, block_size)),
      read_(std::max<std::size_t>(1, blocks)),
      // The thread that read all its blocks sleeps until half of them are
      // given back, and then reads them one after another. The reader waits
      // only where every block is given back but the one being read.
      given_back_(std::max<std::size_t>(1, blocks), std::max<std::size_t>(1, blocks / 2)) {
  for (std::size_t i = 0; i < std::max<std::size_t>(1, blocks); ++i) {
    Slot slot;
    slot.bytes.resize(block_size_ + 1);
    given_back_.Push(slot);
  }
}

ReadAheadSource::~ReadAheadSource() {
  // The thread lets go of the block it waits to read into or to hand over.
  given_back_.Fail();
  read_.Fail();
  thread_.Join();
}

void ReadAheadSource::ReadBlocks() {
  Slot slot;
  while (given_back_.Pop(slot)) {
    slot.size = source_.Read(slot.bytes.data() + 1, block_size_);
    const bool end = slot.size == 0;
    if (end) {
      slot.failed = source_.failed();
      slot.error = slot.failed ? source_.error() : SystemError();
    }
    // Nothing is read after the end, as in turn.
    if (!read_.Push(slot) || end) return;
  }
}

ReadAheadSource::Block ReadAheadSource::NextBlock() {
  unread_size_ = 0;
  if (at_end_) return Block{};
  if (lending_) {
    lending_ = false;
    given_back_.Push(lent_);
  }
  if (!read_.Pop(lent_)) lent_ = Slot();
  if (lent_.size == 0) {
    // The end, as the thread read it; it has read nothing after it.
    at_end_ = true;
    failed_ = lent_.failed;
    error_ = lent_.error;
    return Block{};
  }
  lending_ = true;
  return Block{lent_.bytes.data() + 1, lent_.size};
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
