// Reads decoded markup text as a stream, whatever the length of its lines:
// the rest of a line as far as it lies in one piece, and short windows of the
// text ahead for the tag texts, joined across block ends where needed.
#include "mark2code/markup_cursor.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace mark2code {

namespace {

const char* FindOrEnd(const char* begin, const char* end, char c) {
  if (begin == end) return end;
  const void* at = std::memchr(begin, c, static_cast<std::size_t>(end - begin));
  return at != nullptr ? static_cast<const char*>(at) : end;
}

// True while a kept search result is still ahead of the position.
bool StillAhead(const char* kept, const char* position) {
  return kept != nullptr && !std::less<const char*>()(kept, position);
}

// The CR of a CR LF is the end of its line as much as the line feed: where
// the stop found is a line feed right after a CR, the line stops at the CR.
const char* WithCarriageReturn(const char* begin, const char* stop, const char* end) {
  return stop != end && stop != begin && *stop == '\n' && stop[-1] == '\r' ? stop - 1 : stop;
}

}  // namespace

void MarkupCursor::ForgetStops() {
  line_stop_ = nullptr;
  next_zero_ = nullptr;
}

bool MarkupCursor::FetchBlock() {
  if (ended_) return false;
  block_ = blocks_.NextBlock();
  borrowed_ = 0;  // the previous block is gone
  ForgetStops();
  if (block_.empty()) ended_ = true;
  return !ended_;
}

std::string_view MarkupCursor::NextPiece() {
  if (InCarry()) {
    std::size_t rest = carry_.size() - carry_pos_;
    if (rest > borrowed_) return std::string_view(carry_.data() + carry_pos_, rest);
    // Only characters of the current block are left in the carry.
    block_ = std::string_view(block_.data() - rest, block_.size() + rest);
    carry_.clear();
    carry_pos_ = 0;
    borrowed_ = 0;
    ForgetStops();
  }
  if (block_.empty()) FetchBlock();
  return block_;
}

void MarkupCursor::AdvanceInCarry(std::size_t count) {
  carry_pos_ += count;
  if (carry_pos_ >= carry_.size()) {
    carry_.clear();
    carry_pos_ = 0;
    borrowed_ = 0;
  }
}

std::string_view MarkupCursor::Window(std::size_t size) {
  std::string_view piece = Piece();
  if (piece.size() >= size || (ended_ && !InCarry())) return piece.substr(0, size);
  if (InCarry()) {
    carry_.erase(0, carry_pos_);
  } else {
    carry_.assign(block_.data(), block_.size());
    block_.remove_prefix(block_.size());
    borrowed_ = 0;
  }
  carry_pos_ = 0;
  while (carry_.size() < size) {
    if (block_.empty() && !FetchBlock()) break;
    std::size_t take = std::min(size - carry_.size(), block_.size());
    // A CR LF stays together, so that the carry tells where its line ends.
    if (take < block_.size() && block_[take - 1] == '\r' && block_[take] == '\n') ++take;
    carry_.append(block_.data(), take);
    block_.remove_prefix(take);
    borrowed_ += take;
  }
  return std::string_view(carry_.data(), std::min(size, carry_.size()));
}

const char* MarkupCursor::LineStop() {
  if (InCarry()) {
    const char* begin = carry_.data() + carry_pos_;
    const char* end = carry_.data() + carry_.size();
    const char* stop = std::min(FindOrEnd(begin, end, '\n'), FindOrEnd(begin, end, '\0'));
    return WithCarriageReturn(begin, stop, end);
  }
  const char* begin = block_.data();
  if (StillAhead(line_stop_, begin)) return line_stop_;
  const char* end = begin + block_.size();
  if (!StillAhead(next_zero_, begin)) next_zero_ = FindOrEnd(begin, end, '\0');
  line_stop_ = WithCarriageReturn(begin, FindOrEnd(begin, next_zero_, '\n'), next_zero_);
  return line_stop_;
}

std::string_view MarkupCursor::LinePart(bool* reaches_line_end) {
  std::string_view piece = Piece();
  if (piece.empty()) {
    *reaches_line_end = true;
    return piece;
  }
  std::size_t part = static_cast<std::size_t>(LineStop() - piece.data());
  *reaches_line_end = part < piece.size();
  return piece.substr(0, part);
}

std::string_view MarkupCursor::LineWindow(std::size_t size) {
  std::string_view window = Window(size);
  if (window.empty()) return window;
  // The window begins at the current position of the current piece.
  std::size_t before_stop = static_cast<std::size_t>(LineStop() - window.data());
  return window.substr(0, std::min(before_stop, window.size()));
}

void MarkupCursor::SkipPastLineFeed() {
  // Most often the line feed, or its CR LF, is right here.
  std::string_view here = Piece();
  if (!here.empty() && here[0] == '\n') {
    Advance(1);
    return;
  }
  if (here.size() >= 2 && here[0] == '\r' && here[1] == '\n') {
    Advance(2);
    return;
  }
  for (std::string_view piece = Piece(); !piece.empty(); piece = Piece()) {
    const char* end = piece.data() + piece.size();
    const char* line_feed = FindOrEnd(piece.data(), end, '\n');
    if (line_feed != end) {
      Advance(static_cast<std::size_t>(line_feed - piece.data()) + 1);
      return;
    }
    Advance(piece.size());
  }
}

}  // namespace mark2code
