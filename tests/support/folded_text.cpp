// Folds the CR LF of a text reader's unfolded blocks into line feeds, for
// the tests and fuzz harnesses that compare whole texts.
#include "folded_text.h"

#include <cstring>

namespace textstream {

std::string_view FoldingReader::NextBlock() {
  const std::string_view unfolded = blocks_.NextUnfoldedBlock();
  block_.clear();
  std::size_t scan = 0;
  while (scan < unfolded.size()) {
    std::size_t cr = unfolded.find('\r', scan);
    if (cr == std::string_view::npos) cr = unfolded.size();
    block_.append(unfolded, scan, cr - scan);
    scan = cr;
    if (scan < unfolded.size()) {
      // A CR before a line feed is dropped; any other CR stays.
      if (scan + 1 == unfolded.size() || unfolded[scan + 1] != '\n') block_ += '\r';
      ++scan;
    }
  }
  return block_;
}

std::string ReadFoldedText(UnfoldedBlocks& blocks) {
  FoldingReader reader(blocks);
  std::string text;
  for (std::string_view block = reader.NextBlock(); !block.empty(); block = reader.NextBlock()) {
    text.append(block);
  }
  return text;
}

}  // namespace textstream
