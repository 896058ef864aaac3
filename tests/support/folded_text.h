// Test support: a text reader's text with every CR LF folded into a line
// feed, as a program that reads in text mode sees it. The converters read
// unfolded blocks and drop the CR at the end of each line themselves; tests
// and fuzz harnesses that check the reading rules compare whole texts.
#pragma once

#include <string>
#include <string_view>

#include "textstream/text_reader.h"

namespace textstream {

// Hands over the blocks of `blocks` with each CR LF folded into a line feed.
// A CR LF is never split between two unfolded blocks, so each block folds
// on its own.
class FoldingReader {
 public:
  explicit FoldingReader(UnfoldedBlocks& blocks) : blocks_(blocks) {}
  // The next folded block; an empty view at the end of the text. The view
  // stays valid until the next call.
  std::string_view NextBlock();

 private:
  UnfoldedBlocks& blocks_;
  std::string block_;
};

// The whole text of `blocks` from here to its end, each CR LF folded.
std::string ReadFoldedText(UnfoldedBlocks& blocks);

}  // namespace textstream
