// The current line of a pass: its characters from index 0 on, without the
// line feed, followed by three zero bytes, so a rule may look up to three
// bytes beyond any character of the line and a zero byte always ends it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace code2mark {

class LineBuffer {
 public:
  static constexpr std::size_t kPadding = 3;

  // Replaces the buffer's text with `line`, then the three zero bytes. The
  // storage grows with the longest line and is reused for every later one.
  void Load(std::string_view line) {
    bytes_.assign(line.data(), line.size());
    bytes_.append(kPadding, '\0');
    length_ = line.size();
  }

  char* data() { return bytes_.data(); }
  const char* data() const { return bytes_.data(); }
  // The number of characters read for the line; the first padding zero
  // stands at this index.
  std::size_t length() const { return length_; }
  // The line, its padding included: every index below this may be read.
  std::size_t size() const { return bytes_.size(); }

  char at(std::size_t i) const { return bytes_[i]; }

  // True if the characters at `pos` are exactly `text`. A zero byte (the
  // end of the line or a cut) never matches, since no text holds one.
  bool HasAt(std::size_t pos, std::string_view text) const {
    return pos + text.size() <= bytes_.size() &&
           std::memcmp(bytes_.data() + pos, text.data(), text.size()) == 0;
  }

  // The string that starts at `pos`: up to the first zero byte at or after it.
  std::string_view StringAt(std::size_t pos) const {
    return std::string_view(bytes_.data() + pos);
  }

  // The index of the first zero byte at or after `pos`.
  std::size_t StringEnd(std::size_t pos) const { return pos + std::strlen(bytes_.data() + pos); }

 private:
  std::string bytes_ = std::string(kPadding, '\0');
  std::size_t length_ = 0;
};

}  // namespace code2mark
