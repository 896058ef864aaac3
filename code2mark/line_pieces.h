// The lines of a decoded text as they arrive: each line is handed over in
// one or more pieces, then its end. A line feed (with the CR of a CR LF)
// ends a line; the characters after the last line feed count as one more line.
#pragma once

#include <cstring>
#include <string_view>

#include "textstream/text_reader.h"

namespace code2mark {

// Calls `whole(line)` for a line that lies within one block of the reader,
// straight from the block, and for a line that runs across blocks
// `take(piece)` with each of its pieces, in order, then `end_line()`. No
// piece or line holds a line feed.
template <typename WholeLine, typename TakePiece, typename EndLine>
void ForEachLinePart(textstream::TextReader& in, WholeLine&& whole, TakePiece&& take,
                     EndLine&& end_line) {
  bool pending = false;  // characters read since the last line feed
  // The blocks still hold each CR LF, the CR always in the block of its line
  // feed: the CR is dropped here with the line end, not searched for apart.
  for (std::string_view block = in.NextUnfoldedBlock(); !block.empty();
       block = in.NextUnfoldedBlock()) {
    while (const void* found = std::memchr(block.data(), '\n', block.size())) {
      const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(found) - block.data());
      const bool crlf = n > 0 && block[n - 1] == '\r';
      const std::string_view line = block.substr(0, crlf ? n - 1 : n);
      if (pending) {
        take(line);
        end_line();
      } else {
        whole(line);
      }
      pending = false;
      block.remove_prefix(n + 1);
    }
    if (!block.empty()) {
      take(block);
      pending = true;
    }
  }
  if (pending) end_line();
}

// Calls `take(piece)` with the characters of the current line, in order and
// never with a line feed, and `end_line()` at each line's end. A line that
// lies within one block of the reader comes as one piece, straight from the
// block; only a line that runs across blocks comes in several.
template <typename TakePiece, typename EndLine>
void ForEachLinePiece(textstream::TextReader& in, TakePiece&& take, EndLine&& end_line) {
  ForEachLinePart(
      in,
      [&take, &end_line](std::string_view line) {
        take(line);
        end_line();
      },
      take, end_line);
}

}  // namespace code2mark
