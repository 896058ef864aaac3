// Reads decoded text line by line as a stream, with a bounded look-ahead
// guaranteed in every view; see line_cursor.h.
#include "textstream/line_cursor.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace textstream {

std::size_t WholeLinesLength(std::string_view text) {
  // Searched for from the end only where there is one: a long line may fill
  // every part of a text read.
  if (text.empty() || std::memchr(text.data(), '\n', text.size()) == nullptr) return 0;
  return text.rfind('\n') + 1;
}

std::size_t FirstLineLength(std::string_view text) {
  if (text.empty()) return std::string_view::npos;
  const void* line_feed = std::memchr(text.data(), '\n', text.size());
  if (line_feed == nullptr) return std::string_view::npos;
  return static_cast<std::size_t>(static_cast<const char*>(line_feed) - text.data()) + 1;
}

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

// The CR of a CR LF ends its line as much as the line feed: where the stop
// found is a line feed right after a CR, the line stops at the CR.
const char* WithCarriageReturn(const char* begin, const char* stop, const char* end) {
  return stop != end && stop != begin && *stop == '\n' && stop[-1] == '\r' ? stop - 1 : stop;
}

// The line's end in [begin, end), as BlockLineStop, searched afresh.
const char* LineStop(const char* begin, const char* end) {
  const char* stop = std::min(FindOrEnd(begin, end, '\n'), FindOrEnd(begin, end, '\0'));
  return WithCarriageReturn(begin, stop, end);
}

}  // namespace

LineCursor::LineCursor(UnfoldedBlocks& blocks, std::size_t lookahead)
    : blocks_(blocks), lookahead_(lookahead) {}

bool LineCursor::FetchBlock() {
  if (ended_) return false;
  // The reader keeps the CR of a CR LF with its line feed, in one block.
  block_ = blocks_.NextUnfoldedBlock();
  borrowed_ = 0;  // the previous block is gone
  line_stop_ = nullptr;
  next_zero_ = nullptr;
  if (block_.empty()) ended_ = true;
  return !ended_;
}

std::string_view LineCursor::Piece() {
  if (InCarry()) {
    std::size_t rest = carry_.size() - carry_pos_;
    if (rest > borrowed_) return std::string_view(carry_.data() + carry_pos_, rest);
    // Only characters of the current block are left in the carry.
    block_ = std::string_view(block_.data() - rest, block_.size() + rest);
    carry_.clear();
    carry_pos_ = 0;
    borrowed_ = 0;
    line_stop_ = nullptr;
    next_zero_ = nullptr;
  }
  if (block_.empty()) FetchBlock();
  return block_;
}

bool LineCursor::AtEnd() { return Piece().empty(); }

const char* LineCursor::BlockLineStop() {
  const char* begin = block_.data();
  if (StillAhead(line_stop_, begin)) return line_stop_;
  const char* end = begin + block_.size();
  if (!StillAhead(next_zero_, begin)) next_zero_ = FindOrEnd(begin, end, '\0');
  line_stop_ = WithCarriageReturn(begin, FindOrEnd(begin, next_zero_, '\n'), next_zero_);
  return line_stop_;
}

void LineCursor::FillCarry() {
  if (InCarry()) {
    carry_.erase(0, carry_pos_);
  } else {
    carry_.assign(block_.data(), block_.size());
    block_.remove_prefix(block_.size());
    borrowed_ = 0;
  }
  carry_pos_ = 0;
  // Enough that every character copied so far is usable: once they are used,
  // only characters of the current block are left, and reading goes back to
  // the block.
  const std::size_t target = carry_.size() + lookahead_;
  std::size_t searched = 0;  // the carry holds no line end before this
  while (carry_.size() < target) {
    const char* begin = carry_.data();
    const char* end = begin + carry_.size();
    if (LineStop(begin + searched, end) != end) return;
    searched = carry_.size();
    // Keep a CR that ends the carry with its line feed: it may be the CR of
    // a CR LF that the line ends with.
    if (searched > 0 && carry_.back() == '\r') --searched;
    if (block_.empty() && !FetchBlock()) return;
    std::size_t take = std::min(target - carry_.size(), block_.size());
    // A CR LF stays together, so that the carry tells where its line ends.
    if (take < block_.size() && block_[take - 1] == '\r' && block_[take] == '\n') ++take;
    carry_.append(block_.data(), take);
    block_.remove_prefix(take);
    borrowed_ += take;
  }
}

LineCursor::Part LineCursor::LinePart() {
  if (!InCarry()) {
    std::string_view piece = Piece();
    if (piece.empty()) return Part{piece, 0, true};
    const std::size_t stop = static_cast<std::size_t>(BlockLineStop() - piece.data());
    if (stop < piece.size()) return Part{piece.substr(0, stop), stop, true};
    if (piece.size() > lookahead_) return Part{piece, piece.size() - lookahead_, false};
    // The line runs on past the block with too few characters left here.
    FillCarry();
  }
  std::string_view piece = Piece();
  if (!InCarry()) return LinePart();  // only the block's own characters were left
  std::size_t stop = static_cast<std::size_t>(LineStop(piece.data(), piece.data() + piece.size()) -
                                              piece.data());
  if (stop == piece.size() && piece.size() <= lookahead_ && !ended_) {
    FillCarry();
    piece = Piece();
    if (!InCarry()) return LinePart();
    stop = static_cast<std::size_t>(LineStop(piece.data(), piece.data() + piece.size()) -
                                    piece.data());
  }
  if (stop < piece.size()) return Part{piece.substr(0, stop), stop, true};
  // With the text ended, its last characters end the last line.
  if (piece.size() <= lookahead_) return Part{piece, piece.size(), true};
  return Part{piece, piece.size() - lookahead_, false};
}

void LineCursor::Advance(std::size_t count) {
  position_ += count;
  if (InCarry()) {
    carry_pos_ += count;
    if (carry_pos_ >= carry_.size()) {
      carry_.clear();
      carry_pos_ = 0;
      borrowed_ = 0;
    }
  } else {
    block_.remove_prefix(count);
  }
}

bool LineCursor::SkipPastLineFeed() {
  // Most often the line feed, or its CR LF, is right here.
  std::string_view here = Piece();
  if (!here.empty() && here[0] == '\n') {
    Advance(1);
    return false;
  }
  if (here.size() >= 2 && here[0] == '\r' && here[1] == '\n') {
    Advance(2);
    return false;
  }
  const bool at_zero = !here.empty() && here[0] == '\0';
  for (std::string_view piece = Piece(); !piece.empty(); piece = Piece()) {
    const char* end = piece.data() + piece.size();
    const char* line_feed = FindOrEnd(piece.data(), end, '\n');
    if (line_feed != end) {
      Advance(static_cast<std::size_t>(line_feed - piece.data()) + 1);
      return at_zero;
    }
    Advance(piece.size());
  }
  return at_zero;
}

}  // namespace textstream
