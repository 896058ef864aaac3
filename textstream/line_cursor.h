// Reads decoded text line by line as a stream, whatever the length of its
// lines, for a converter that looks a bounded number of characters ahead:
// each view of the current line reaches the line's end, or holds, past the
// characters it offers for use, at least as many more as the converter may
// look ahead. Where a line runs across the end of a read block, the few
// characters that straddle it are copied together; everything else is read
// where the reader put it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textstream/text_reader.h"

namespace textstream {

// How much of `text` is whole lines: up to and including its last line
// feed; 0 where it holds none. For a reader that cuts a text into runs of
// whole lines, such as the chunks of a text converted on several cores.
std::size_t WholeLinesLength(std::string_view text);
// How long the first line of `text` is, with its line feed; npos where no
// line feed ends it in `text`.
std::size_t FirstLineLength(std::string_view text);

class LineCursor {
 public:
  // A view of the current line from the cursor's position on.
  struct Part {
    std::string_view text;
    // How many characters of `text` are offered: a look-ahead from any of
    // them stays within `text` or reaches the line's end. All of `text` when
    // it reaches the line's end.
    std::size_t usable = 0;
    // `text` stops right where the line does: at its line feed, the CR of
    // its CR LF, a zero byte, or the end of the text.
    bool reaches_line_end = false;
  };

  // `lookahead`: how many characters past any usable one every view holds.
  LineCursor(UnfoldedBlocks& blocks, std::size_t lookahead);
  LineCursor(const LineCursor&) = delete;
  LineCursor& operator=(const LineCursor&) = delete;

  // True when no character is left, not even a line feed.
  bool AtEnd();

  // The rest of the current line as the next view: at least one usable
  // character unless it reaches the line's end.
  Part LinePart();

  // Moves on by `count` characters, at most as many as the last view held.
  void Advance(std::size_t count);

  // How many characters the cursor has moved on since it started.
  std::uint64_t position() const { return position_; }

  // Moves on past the next line feed, or to the end of the text. True when
  // the position was at a zero byte, so that characters of the line were
  // passed over: the zero byte and any after it.
  bool SkipPastLineFeed();

 private:
  bool InCarry() const { return carry_pos_ < carry_.size(); }
  bool FetchBlock();
  // The text from the position to the end of its piece (the carry or the
  // block); empty at the end of the text.
  std::string_view Piece();
  // Copies the rest of the block, or of the carry, and the start of the
  // blocks after it into the carry, until it holds the look-ahead past the
  // characters it had, the line's end, or the end of the text.
  void FillCarry();
  // The line's end in the block: the first line feed or zero byte, or the
  // CR of a CR LF; the block's end if none.
  const char* BlockLineStop();

  UnfoldedBlocks& blocks_;
  const std::size_t lookahead_;
  // The rest of the current block, as the reader handed it over.
  std::string_view block_;
  bool ended_ = false;
  // Characters of a line that ran across a block end, copied here and read
  // from here until used up. Its last `borrowed_` characters are a copy of
  // those just before block_, still in the current block: once only they
  // are left, reading goes back to the block itself.
  std::string carry_;
  std::size_t carry_pos_ = 0;
  std::size_t borrowed_ = 0;
  // In block_: the stop of the current line and the next zero byte (or the
  // block's end), kept until the position passes them, so that each line
  // and each block is searched through once.
  const char* line_stop_ = nullptr;
  const char* next_zero_ = nullptr;
  std::uint64_t position_ = 0;
};

}  // namespace textstream
