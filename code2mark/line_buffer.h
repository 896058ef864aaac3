// The current line of a pass: its characters from index 0 on, without the
// line feed, followed by three zero bytes, so a rule may look up to three
// bytes beyond any character of the line and a zero byte always ends it.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "code2mark/line_pieces.h"
#include "textstream/text_reader.h"

namespace code2mark {

class LineBuffer {
 public:
  static constexpr std::size_t kPadding = 3;

  LineBuffer() : bytes_(static_cast<char*>(std::calloc(kPadding, 1))), size_(kPadding) {
    if (bytes_ == nullptr) throw std::bad_alloc();
  }
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;
  ~LineBuffer() { std::free(bytes_); }

  // Makes `line` the buffer's text, then the three zero bytes.
  void Load(std::string_view line) {
    length_ = 0;
    Append(line);
    Pad();
  }

  char* data() { return bytes_; }
  const char* data() const { return bytes_; }
  // The number of characters read for the line; the first padding zero
  // stands at this index.
  std::size_t length() const { return length_; }
  // The line and its padding: every index below this may be read.
  std::size_t size() const { return length_ + kPadding; }
  std::string_view text() const { return std::string_view(bytes_, length_); }

  // True if the characters at `pos` are exactly `text`. A zero byte (the
  // end of the line or a cut) never matches, since no text holds one.
  bool HasAt(std::size_t pos, std::string_view text) const {
    return pos + text.size() <= size() && std::memcmp(bytes_ + pos, text.data(), text.size()) == 0;
  }

  // Adds characters to the line. The storage grows with the longest line and
  // is reused for every later one; it grows by reallocation, which moves a
  // large buffer without copying it, so memory stays close to the longest line.
  void Append(std::string_view text) {
    const std::size_t needed = length_ + text.size() + kPadding;
    if (needed > size_) {
      std::size_t grown = size_ * 2 > needed ? size_ * 2 : needed;
      char* bytes = static_cast<char*>(std::realloc(bytes_, grown));
      if (bytes == nullptr) throw std::bad_alloc();
      bytes_ = bytes;
      size_ = grown;
    }
    std::memcpy(bytes_ + length_, text.data(), text.size());
    length_ += text.size();
  }
  // Keeps only the first `length` characters of the line (no padding added).
  void Shorten(std::size_t length) {
    if (length < length_) length_ = length;
  }
  void Clear() { length_ = 0; }

  // The string that starts at `pos`: up to the first zero byte at or after it.
  std::string_view StringAt(std::size_t pos) const { return std::string_view(bytes_ + pos); }

  // The index of the first zero byte at or after `pos`.
  std::size_t StringEnd(std::size_t pos) const { return pos + std::strlen(bytes_ + pos); }

 private:
  template <typename Handler>
  friend void ForEachLine(textstream::TextReader& in, LineBuffer& line, Handler&& handle);
  template <typename Handler>
  friend void ForEachLineInPlace(textstream::TextReader& in, LineBuffer& gathered,
                                 Handler&& handle);

  void Pad() { std::memset(bytes_ + length_, 0, kPadding); }

  char* bytes_;
  std::size_t size_;  // allocated
  std::size_t length_ = 0;
};

// Hands every line of the decoded text of `in` to `handle(line)`: the text
// before each line feed, and the characters after the last line feed as
// one more line, so an input that lacks its final line feed loses nothing.
// Only the line being read is held, never more of the input.
template <typename Handler>
void ForEachLine(textstream::TextReader& in, LineBuffer& line, Handler&& handle) {
  line.length_ = 0;
  ForEachLinePiece(
      in, [&line](std::string_view piece) { line.Append(piece); },
      [&line, &handle] {
        line.Pad();
        handle(line);
        line.length_ = 0;
      });
}

// Hands every line of `in` to `handle(line)` as a view of its characters,
// without the line feed and without padding: a line that lies within one
// read block is handed where it stands, only a line that runs across blocks
// is gathered in `gathered` first. For a pass that only reads its lines.
template <typename Handler>
void ForEachLineInPlace(textstream::TextReader& in, LineBuffer& gathered, Handler&& handle) {
  gathered.length_ = 0;
  ForEachLinePart(
      in, handle, [&gathered](std::string_view piece) { gathered.Append(piece); },
      [&gathered, &handle] {
        handle(gathered.text());
        gathered.length_ = 0;
      });
}

}  // namespace code2mark
