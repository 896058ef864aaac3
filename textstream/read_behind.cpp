// Reading a file back behind its writer; see read_behind.h.
#include "textstream/read_behind.h"

#include <algorithm>
#include <utility>

namespace textstream {

// Writes into the file, then reads the same bytes back from it.
class ReadBehind::WriterSink final : public platform::ByteSink {
 public:
  WriterSink(ReadBehind& behind, std::unique_ptr<platform::ByteSink> file)
      : behind_(behind), file_(std::move(file)) {}
  // Before a close that found the file whole, the reader stops.
  ~WriterSink() override {
    if (!ended_) behind_.EndWriting(false);
  }

  bool Write(const char* data, std::size_t size) override {
    if (!file_->Write(data, size)) {
      write_failed_ = true;
      return false;
    }
    behind_.ReadBack(size);
    return true;
  }
  bool Close() override {
    const bool closed = file_->Close() && !write_failed_;
    ended_ = true;
    behind_.EndWriting(closed);
    return closed;
  }
  platform::SystemError error() const override { return file_->error(); }

 private:
  ReadBehind& behind_;
  std::unique_ptr<platform::ByteSink> file_;
  bool write_failed_ = false;
  bool ended_ = false;
};

// Lends the blocks read back, in order, as a file read in turn.
class ReadBehind::ReaderSource final : public LentBlocksSource {
 public:
  explicit ReaderSource(ReadBehind& behind)
      : LentBlocksSource(behind.read_, behind.given_back_), behind_(behind) {}
  // Nothing more is wanted: the writer's side reads back no more.
  ~ReaderSource() override { behind_.Fail(); }

 private:
  ReadBehind& behind_;
};

ReadBehind::ReadBehind(std::unique_ptr<platform::ByteSource> back, std::size_t block_size,
                       std::size_t blocks)
    : block_size_(std::max<std::size_t>(1, block_size)),
      back_(std::move(back)),
      read_(std::max<std::size_t>(1, blocks)),
      // The reader waits only where every block is given back but the one
      // it reads; the writer's side only where the reader holds them all.
      given_back_(std::max<std::size_t>(1, blocks)) {
  for (std::size_t i = 0; i < std::max<std::size_t>(1, blocks); ++i) {
    ReadSlot slot;
    slot.bytes.resize(block_size_ + 1);
    given_back_.Push(slot);
  }
}

ReadBehind::~ReadBehind() { Fail(); }

std::unique_ptr<platform::ByteSink> ReadBehind::Writer(std::unique_ptr<platform::ByteSink> file) {
  return std::make_unique<WriterSink>(*this, std::move(file));
}

std::unique_ptr<platform::ByteSource> ReadBehind::Reader() {
  return std::make_unique<ReaderSource>(*this);
}

void ReadBehind::Fail() {
  given_back_.Fail();
  read_.Fail();
}

void ReadBehind::ReadBack(std::size_t size) {
  while (size > 0) {
    const std::size_t want = std::min(size, block_size_);
    if (!ReadBlock(want)) return;
    size -= want;
  }
}

bool ReadBehind::ReadBlock(std::size_t want) {
  ReadSlot slot;
  if (back_ == nullptr) return false;
  if (!given_back_.Pop(slot)) {
    back_.reset();
    return false;
  }
  slot.size = 0;
  while (slot.size < want) {
    const std::size_t got = back_->Read(slot.bytes.data() + 1 + slot.size, want - slot.size);
    if (got == 0) break;
    slot.size += got;
  }
  const bool more = slot.size == want;
  if (slot.size > 0 && !read_.Push(slot)) {
    back_.reset();
    return false;
  }
  if (more) return true;
  // The file ends here, or a read fails here, for a reader in turn too.
  ReadSlot end;
  end.failed = back_->failed();
  end.error = end.failed ? back_->error() : platform::SystemError();
  back_.reset();
  read_.Push(end);
  return false;
}

void ReadBehind::EndWriting(bool whole) {
  if (!whole) {
    Fail();
    back_.reset();
    return;
  }
  // Read on as a reader in turn reads a closed file: to the end it meets.
  while (ReadBlock(block_size_)) {
  }
}

}  // namespace textstream
