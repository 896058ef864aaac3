// Writing under the text-mode rule, the same on every platform: every line
// feed is written as CR LF and every other byte unchanged. Output is gathered
// in large blocks; the first failure is remembered and reported by Close.
// A block is handed to the sink only when it is full and more follows (a CR
// LF may fall either side), so what the sink holds at any point is a whole
// number of blocks, whatever the pieces the text was written in: the same
// text written line by line or chunk by chunk leaves the same bytes behind
// a failure that ends the run before the close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/byte_stream.h"

// The calls that write a character or a piece of a line are copied into the
// converters' loops, which make them for nearly every code and tag: a call
// costs more than what most of them do, and left to itself the optimiser
// stops copying them into a loop it finds large (the translation pass took
// about 7% more time with them called).
#if defined(__GNUC__)
#define TEXTSTREAM_INLINE inline __attribute__((always_inline))
#else
#define TEXTSTREAM_INLINE inline
#endif

namespace textstream {

class TextWriter {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Hands each full block of `block_size` bytes to `sink` whole (a sink
  // that writes behind takes it and gives an empty one back).
  explicit TextWriter(platform::ByteSink& sink, std::size_t block_size = kBlockSize);
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void Write(std::string_view text) {
    // Most texts a converter writes are a few characters, such as a code or
    // a tag with a line feed before it: they are copied here, each line feed
    // as CR LF, without a search.
    if (text.size() <= kShortText && buffer_.size() - used_ >= 2 * kShortText) {
      // A local pointer: a store through a char pointer could change any
      // member, which would then be read again for every character.
      char* out = buffer_.data() + used_;
      for (char c : text) {
        if (c == '\n') *out++ = '\r';
        *out++ = c;
      }
      used_ = static_cast<std::size_t>(out - buffer_.data());
      return;
    }
    WriteRuns(text);
  }
  // Writes a text that holds no line feed, such as a part of one line or a
  // code: it is copied as it is, without the search for line feeds. A line
  // feed in it would be written bare, without its CR; every conversion's fuzz
  // harness checks that each line feed is written as CR LF, so a caller that
  // passes one is found there.
  TEXTSTREAM_INLINE void WriteWithinLine(std::string_view text) {
    if (text.size() <= buffer_.size() - used_) {
      if (!text.empty()) std::memcpy(buffer_.data() + used_, text.data(), text.size());
      used_ += text.size();
      return;
    }
    WriteRuns(text);
  }
  TEXTSTREAM_INLINE void Put(char c) {
    if (buffer_.size() - used_ < 2) {
      PutAtBlockEnd(c);
    } else if (c == '\n') {
      buffer_[used_++] = '\r';
      buffer_[used_++] = '\n';
    } else {
      buffer_[used_++] = c;
    }
  }

  // For a converter that copies its text while it scans it: where at least
  // `size` more bytes fit in the block being gathered, or nullptr. Bytes put
  // there count once Advance is called; they must follow the text-mode rule
  // already (a line feed as CR LF).
  char* Room(std::size_t size) { return buffer_.size() - used_ >= size ? buffer_.data() + used_ : nullptr; }
  // Counts `size` bytes put at Room, at most the size asked for there.
  void Advance(std::size_t size) { used_ += size; }

  // Writes bytes that already follow the text-mode rule, every line feed
  // already CR LF (what another TextWriter wrote), as they are.
  void WriteEncoded(std::string_view bytes);

  // How many bytes were written so far, handed to the sink or still gathered.
  std::uint64_t written() const { return flushed_ + used_; }

  // Hands the gathered bytes to the sink, and waits until the sink has
  // written every block handed over, so that failed() then tells.
  void Flush();
  // Flushes and closes the sink. True only if every write, the flush and the
  // close succeeded.
  bool Close();
  // True once any write is known to have failed (sticky); a sink that
  // writes behind tells its failures at the next block, flush or close.
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kShortText = 16;
  // What the writing calls do at the end of a block, which is seldom, is
  // done out of line, so that they stay small where they are copied.
  // Writes `text` run by run between its line feeds.
  void WriteRuns(std::string_view text);
  // Puts `c` where fewer than two bytes are left in the block.
  void PutAtBlockEnd(char c);
  // Hands the gathered bytes to the sink as one block.
  void HandOver();

  platform::ByteSink& sink_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::uint64_t flushed_ = 0;  // bytes handed to the sink (or lost to its failure)
  bool failed_ = false;
  bool closed_ = false;
};

}  // namespace textstream
