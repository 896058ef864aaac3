// Reads decoded markup text as a stream, whatever the length of its lines:
// the rest of a line as far as it lies in one piece, and short windows of the
// text ahead for the tag texts, joined across block ends where needed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mark2code {

// Markup text, handed over block by block, with every rule of reading applied
// but the folding of CR LF: a CR LF is still in place, and never split
// between two blocks. The cursor ends a line at the CR of a CR LF.
class TextBlocks {
 public:
  virtual ~TextBlocks() = default;
  // The next block of text; empty at the end of the text. The view stays
  // valid until the next call.
  virtual std::string_view NextBlock() = 0;
};

class MarkupCursor {
 public:
  static constexpr int kEndOfText = -1;

  explicit MarkupCursor(TextBlocks& blocks) : blocks_(blocks) {}
  MarkupCursor(const MarkupCursor&) = delete;
  MarkupCursor& operator=(const MarkupCursor&) = delete;

  // The character at the current position, or kEndOfText.
  int Peek() {
    std::string_view piece = Piece();
    return piece.empty() ? kEndOfText : static_cast<unsigned char>(piece[0]);
  }

  // The rest of the current line as far as it lies in one piece: from the
  // current position up to the next line end (a line feed, or the CR of a
  // CR LF) or zero byte, or up to the end of the piece. `reaches_line_end` is
  // set when the line is known to stop right after it: at a line end or a
  // zero byte, or, for an empty part, at the end of the text.
  std::string_view LinePart(bool* reaches_line_end);

  // The next `size` characters in one view, cut before the first line end or
  // zero byte among them, and fewer where the text ends.
  std::string_view LineWindow(std::size_t size);

  // Moves on by `count` characters, at most as many as the last view held.
  void Advance(std::size_t count) {
    if (InCarry()) {
      AdvanceInCarry(count);
    } else {
      block_.remove_prefix(count);
    }
  }

  // Moves on past the next line feed, or to the end of the text.
  void SkipPastLineFeed();

 private:
  bool InCarry() const { return carry_pos_ < carry_.size(); }
  // The text from the current position to the end of its piece (the carry or
  // the block), fetching the next block when the block is used up; empty at
  // the end of the text.
  std::string_view Piece() {
    if (!InCarry() && !block_.empty()) return block_;
    return NextPiece();
  }
  std::string_view NextPiece();
  std::string_view Window(std::size_t size);
  bool FetchBlock();
  void AdvanceInCarry(std::size_t count);
  void ForgetStops();
  // The first line end or zero byte in the current piece, or its end.
  const char* LineStop();

  TextBlocks& blocks_;
  // The rest of the current block, as the source handed it over.
  std::string_view block_;
  bool ended_ = false;
  // A window that ran across the end of a block is copied here and read from
  // here until it is used up. Its last `borrowed_` characters are a copy of
  // those just before block_, still in the current block: once only they are
  // left, reading goes back to the block itself.
  std::string carry_;
  std::size_t carry_pos_ = 0;
  std::size_t borrowed_ = 0;
  // In block_: the stop of the current line and the next zero byte (or the
  // block's end), kept until the position passes them, so that each line and
  // each block is searched through once.
  const char* line_stop_ = nullptr;
  const char* next_zero_ = nullptr;
};

}  // namespace mark2code
