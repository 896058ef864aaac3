// The collapsing pass: a line whose leading tag repeats the leading tag of
// the lines before it loses that tag, so a run of elements of one kind
// carries its tag once. In all markup mode every line is written whole.
#include "code2mark/collapsing_pass.h"

#include <cstring>

#include "textstream/line_reader.h"

namespace code2mark {

void CollapsingPass::TakePiece(std::string_view piece) {
  if (cut_) return;
  // A zero byte ends the line: what follows it up to the line feed is dropped.
  if (const void* zero = std::memchr(piece.data(), '\0', piece.size())) {
    piece = piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - piece.data()));
    cut_ = true;
  }
  if (part_ == Part::kLineStart && !piece.empty()) {
    part_ = piece[0] == '<' ? Part::kLeadingTag : Part::kText;
  }
  if (part_ == Part::kLeadingTag) {
    TakeTagPiece(piece);
  } else if (part_ == Part::kText) {
    out_.WriteWithinLine(piece);
  }
}

// The leading tag runs from the "<" that begins the line to its first ">".
void CollapsingPass::TakeTagPiece(std::string_view piece) {
  const std::size_t close = piece.find('>');
  if (close == std::string_view::npos) {
    held_tag_.append(piece);
    return;
  }
  // A tag that lies within one piece is compared where it stands.
  std::string_view tag = piece.substr(0, close + 1);
  if (!held_tag_.empty()) {
    held_tag_.append(tag);
    tag = held_tag_;
  }
  if (tag != previous_tag_) {
    previous_tag_.assign(tag.data(), tag.size());
    out_.WriteWithinLine(tag);
  } else if (all_markup_) {
    out_.WriteWithinLine(tag);
  }
  held_tag_.clear();
  part_ = Part::kText;
  out_.WriteWithinLine(piece.substr(close + 1));
}

void CollapsingPass::EndLine() {
  // A line that began with "<" but holds no ">" has no leading tag: it is
  // written whole and leaves the stored tag as it was.
  if (part_ == Part::kLeadingTag) out_.WriteWithinLine(held_tag_);
  held_tag_.clear();
  part_ = Part::kLineStart;
  cut_ = false;
  out_.Put('\n');
}

void CollapsingPass::Finish() { out_.Put('\n'); }

void CollapseLines(textstream::UnfoldedBlocks& in, CollapsingPass& pass) {
  textstream::ForEachLinePiece(
      in, [&pass](std::string_view piece) { pass.TakePiece(piece); }, [&pass] { pass.EndLine(); });
}

void RunCollapsingPass(textstream::TextReader& in, textstream::TextWriter& out, bool all_markup) {
  CollapsingPass pass(out, all_markup);
  CollapseLines(in, pass);
  pass.Finish();
}

}  // namespace code2mark
