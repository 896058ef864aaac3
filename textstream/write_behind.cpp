// Writing behind on a thread of its own; see write_behind.h.
#include "textstream/write_behind.h"

#include <algorithm>
#include <utility>

namespace textstream {

std::unique_ptr<WriteBehindSink> WriteBehindSink::Start(platform::ByteSink& sink,
                                                        std::size_t blocks) {
  std::unique_ptr<WriteBehindSink> behind(new WriteBehindSink(sink, blocks));
  if (!behind->thread_.Start([writing = behind.get()] { writing->WriteBlocks(); })) return nullptr;
  return behind;
}

WriteBehindSink::WriteBehindSink(platform::ByteSink& sink, std::size_t blocks)
    // The thread sleeps until half the blocks wait, and then writes them one
    // after another; a writer that waits for a block finds them all
    // waiting, and a settle hurries them.
    : sink_(sink),
      blocks_(std::max<std::size_t>(1, blocks)),
      pending_(blocks_, std::max<std::size_t>(1, blocks_ / 2)) {}

WriteBehindSink::~WriteBehindSink() { Finish(); }

void WriteBehindSink::WriteBlocks() {
  Pending next;
  while (pending_.Pop(next)) {
    bool written = false;
    try {
      written = sink_.Write(next.block.data(), next.used);
    } catch (...) {
      thrown_ = std::current_exception();
    }
    if (!written) {
      // After a failed write no more are made, as in turn; the blocks that
      // were handed over before the writer heard of it are dropped.
      pending_.Fail();
      written_.Fail();
      return;
    }
    written_.Push(next.block);
  }
}

bool WriteBehindSink::Failed() {
  if (thrown_) std::rethrow_exception(thrown_);
  return false;
}

bool WriteBehindSink::WriteBlock(std::vector<char>& block, std::size_t used) {
  if (pending_.failed()) return Failed();
  if (used == 0) return true;
  std::vector<char> empty;
  if (!written_.TryPop(empty)) {
    if (made_ < blocks_) {
      ++made_;
    } else if (!written_.Pop(empty)) {
      return Failed();
    }
  }
  empty.resize(block.size());
  Pending pending{std::move(block), used};
  block = std::move(empty);
  if (!pending_.Push(pending)) return Failed();
  return true;
}

bool WriteBehindSink::Settle() {
  // Every block made comes back once written; they are then given back.
  pending_.Hurry();
  std::vector<std::vector<char>> back(made_);
  for (std::vector<char>& block : back) {
    if (!written_.Pop(block)) return Failed();
  }
  for (std::vector<char>& block : back) written_.Push(block);
  return true;
}

bool WriteBehindSink::Write(const char* data, std::size_t size) {
  std::vector<char> block(data, data + size);
  return WriteBlock(block, size);
}

void WriteBehindSink::Finish() {
  if (!thread_.running()) return;
  pending_.Close();
  thread_.Join();
}

bool WriteBehindSink::Close() {
  if (closed_) return false;
  closed_ = true;
  Finish();
  if (thrown_) std::rethrow_exception(thrown_);
  // The sink is closed even after a failed write, as in turn.
  const bool closed = sink_.Close();
  return closed && !pending_.failed();
}

}  // namespace textstream
