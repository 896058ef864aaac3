// Reading ahead on a thread of its own; see read_ahead.h.
#include "textstream/read_ahead.h"

#include <algorithm>
#include <utility>

namespace textstream {

std::unique_ptr<ReadAheadSource> ReadAheadSource::Start(platform::ByteSource& source,
                                                        std::size_t block_size,
                                                        std::size_t blocks) {
  std::unique_ptr<ReadAheadSource> ahead(new ReadAheadSource(source, block_size, blocks));
  if (!ahead->thread_.Start([reading = ahead.get()] { reading->ReadBlocks(); })) return nullptr;
  return ahead;
}

ReadAheadSource::ReadAheadSource(platform::ByteSource& source, std::size_t block_size,
                                 std::size_t blocks)
    : LentBlocksSource(read_, given_back_),
      source_(source),
      block_size_(std::max<std::size_t>(1, block_size)),
      read_(std::max<std::size_t>(1, blocks)),
      // The thread that read all its blocks sleeps until half of them are
      // given back, and then reads them one after another. The reader waits
      // only where every block is given back but the one being read.
      given_back_(std::max<std::size_t>(1, blocks), std::max<std::size_t>(1, blocks / 2)) {
  for (std::size_t i = 0; i < std::max<std::size_t>(1, blocks); ++i) {
    ReadSlot slot;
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
  ReadSlot slot;
  while (given_back_.Pop(slot)) {
    slot.size = source_.Read(slot.bytes.data() + 1, block_size_);
    const bool end = slot.size == 0;
    if (end) {
      slot.failed = source_.failed();
      slot.error = slot.failed ? source_.error() : platform::SystemError();
    }
    // Nothing is read after the end, as in turn.
    if (!read_.Push(slot) || end) return;
  }
}

}  // namespace textstream
