// A line held for rules that look past its characters and cut it: its
// characters from index 0 on, without the line feed, followed by three zero
// bytes, so a rule may look up to three bytes beyond any character of the
// line and a zero byte always ends it. LineText is the same rule on a line
// that stays where it was read: every index past its end reads as a zero
// byte.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace textstream {

// The characters of a line as the rules see them: a zero byte ends the line
// for every rule, and every index past its last character reads as a zero
// byte, so a rule may look beyond the line and never match there.
class LineText {
 public:
  explicit LineText(std::string_view text) : text_(text) {}

  const char* data() const { return text_.data(); }
  std::size_t size() const { return text_.size(); }
  char At(std::size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }
  // True if the characters at `pos` are exactly `code`. A zero byte never
  // matches, since no code holds one.
  bool HasAt(std::size_t pos, std::string_view code) const {
    return pos <= text_.size() && code.size() <= text_.size() - pos &&
           std::memcmp(text_.data() + pos, code.data(), code.size()) == 0;
  }
  // The index of the first zero byte at or after `pos`, or the line's end.
  std::size_t ZeroAt(std::size_t pos) const {
    if (pos >= text_.size()) return pos;
    const void* zero = std::memchr(text_.data() + pos, '\0', text_.size() - pos);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text_.data())
                : text_.size();
  }

 private:
  std::string_view text_;
};

class PaddedLine {
 public:
  static constexpr std::size_t kPadding = 3;

  PaddedLine() : bytes_(static_cast<char*>(std::calloc(kPadding, 1))), size_(kPadding) {
    if (bytes_ == nullptr) throw std::bad_alloc();
  }
  PaddedLine(const PaddedLine&) = delete;
  PaddedLine& operator=(const PaddedLine&) = delete;
  ~PaddedLine() { std::free(bytes_); }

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

  // True if the characters at `pos` are exactly `code`; a zero byte (the
  // end of the line or a cut) never matches.
  bool HasAt(std::size_t pos, std::string_view code) const { return LineText(text()).HasAt(pos, code); }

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
  // Sets the three zero bytes after the line's characters.
  void Pad() { std::memset(bytes_ + length_, 0, kPadding); }

  // The string that starts at `pos`: up to the first zero byte at or after it.
  std::string_view StringAt(std::size_t pos) const { return std::string_view(bytes_ + pos); }

  // The index of the first zero byte at or after `pos`.
  std::size_t StringEnd(std::size_t pos) const { return pos + std::strlen(bytes_ + pos); }

 private:
  char* bytes_;
  std::size_t size_;  // allocated
  std::size_t length_ = 0;
};

}  // namespace textstream
