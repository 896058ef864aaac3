// The lines of a decoded text as they arrive, for converters that read whole
// lines or pieces of them: a line that lies within one read block is handed
// over where it stands; one that runs across blocks in its pieces, or
// gathered into a padded line. A line feed (with the CR of a CR LF) ends a
// line; the characters after the last line feed count as one more line, so
// an input that lacks its final line feed loses nothing.
#pragma once

#include <cstring>
#include <string_view>

#include "textstream/padded_line.h"
#include "textstream/text_reader.h"

namespace textstream {

// Calls `whole(line)` for a line that lies within one block of the reader,
// straight from the block, and for a line that runs across blocks
// `take(piece)` with each of its pieces, in order, then `end_line()`. No
// piece or line holds a line feed.
template <typename WholeLine, typename TakePiece, typename EndLine>
void ForEachLinePart(UnfoldedBlocks& in, WholeLine&& whole, TakePiece&& take,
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
void ForEachLinePiece(UnfoldedBlocks& in, TakePiece&& take, EndLine&& end_line) {
  ForEachLinePart(
      in,
      [&take, &end_line](std::string_view line) {
        take(line);
        end_line();
      },
      take, end_line);
}

// Hands every line of `in` to `handle(line)` in `line`, a padded line the
// handler may change: the line's characters from index 0 on, then zero
// bytes. Only the line being read is held, never more of the input.
template <typename Handler>
void ForEachPaddedLine(UnfoldedBlocks& in, PaddedLine& line, Handler&& handle) {
  line.Clear();
  ForEachLinePiece(
      in, [&line](std::string_view piece) { line.Append(piece); },
      [&line, &handle] {
        line.Pad();
        handle(line);
        line.Clear();
      });
}

}  // namespace textstream
