// The texts that a conversion in chunks hands to its line loops: a chunk of
// whole lines as one block, its lines one by one, a line too long to gather
// (what was gathered of it, then the blocks read after it up to its line
// feed), and a sink that gathers a worker's converted text in its chunk.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"
#include "textstream/line_cursor.h"
#include "textstream/text_reader.h"

namespace textstream {

// Calls `handle(line, end)` for each line of `text`, whole lines but for a
// last one that no line feed ends: the line without its line feed (and the
// CR of a CR LF), and where the next line starts; until `handle` returns
// false. The lines are those that the passes' own line loops see.
template <typename Handle>
void ForEachChunkLine(std::string_view text, Handle&& handle) {
  std::size_t start = 0;
  while (start < text.size()) {
    const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
    const std::size_t feed =
        found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                         : text.size();
    const bool crlf = found != nullptr && feed > start && text[feed - 1] == '\r';
    const std::size_t end = found != nullptr ? feed + 1 : feed;
    if (!handle(text.substr(start, (crlf ? feed - 1 : feed) - start), end)) return;
    start = end;
  }
}

// A text handed over as one block: a chunk, which holds whole lines.
class OneBlock : public UnfoldedBlocks {
 public:
  explicit OneBlock(std::string_view text) : text_(text) {}
  std::string_view NextUnfoldedBlock() override {
    const std::string_view block = text_;
    text_ = std::string_view();
    return block;
  }

 private:
  std::string_view text_;
};

// Gathers what a worker's writer hands over in the chunk's converted text.
class AppendingSink : public platform::ByteSink {
 public:
  void Into(std::string* converted) { converted_ = converted; }
  bool Write(const char* data, std::size_t size) override {
    converted_->append(data, size);
    return true;
  }
  bool Close() override { return true; }

 private:
  std::string* converted_ = nullptr;
};

// The text of a chunk too long to gather: what was gathered of it, then the
// blocks read after it, up to and including the first line feed in them, or
// to the end of the text. What follows that line feed in its block is left
// for the next chunk.
class LongLine : public UnfoldedBlocks {
 public:
  LongLine(std::string_view gathered, TextReader& in, bool to_the_end)
      : gathered_(gathered), in_(in), to_the_end_(to_the_end) {}

  std::string_view NextUnfoldedBlock() override {
    if (!gathered_.empty()) {
      const std::string_view gathered = gathered_;
      gathered_ = std::string_view();
      return gathered;
    }
    if (ended_) return std::string_view();
    const std::string_view block = in_.NextUnfoldedBlock();
    if (to_the_end_) return block;
    const std::size_t line = FirstLineLength(block);
    if (block.empty() || line != std::string_view::npos) {
      ended_ = true;
      if (!block.empty()) rest_ = block.substr(line);
      return block.substr(0, line);
    }
    return block;
  }
  // After the line: the rest of its block, still valid until the next read.
  std::string_view rest() const { return rest_; }

 private:
  std::string_view gathered_;
  TextReader& in_;
  const bool to_the_end_;
  bool ended_ = false;
  std::string_view rest_;
};

}  // namespace textstream
