// The collapsing pass: a line whose leading tag repeats the leading tag of
// the lines before it loses that tag, so a run of elements of one kind
// carries its tag once. In all markup mode every line is written whole.
#include "code2mark/collapsing_pass.h"

#include <cstring>

#include "textstream/byte_search.h"
#include "textstream/line_reader.h"

namespace code2mark {

namespace {

// A leading tag ends at its first ">", and a zero byte ends the line, the
// tag with it: the first of the two in the line decides.
using TagStops = textstream::StopBytes<false, '>', '\0'>;
using ZeroStop = textstream::StopBytes<false, '\0'>;
constexpr std::size_t kTestedInPlace = 32;

}  // namespace

void CollapsingPass::TakePiece(std::string_view piece) {
  if (cut_ || piece.empty()) return;
  if (part_ == Part::kLineStart) part_ = piece[0] == '<' ? Part::kLeadingTag : Part::kText;
  if (part_ == Part::kLeadingTag) {
    // The tag and the rest of the line are found in one scan: for the tag's
    // ">" or a zero byte first, then for a zero byte only.
    const std::size_t stop = textstream::StopScan<TagStops>(piece.data(), piece.size()).Next(0);
    if (stop == piece.size() || piece[stop] == '\0') {
      held_tag_.append(piece.data(), stop);
      cut_ = stop < piece.size();
      return;
    }
    TakeTag(piece.substr(0, stop + 1));
    piece.remove_prefix(stop + 1);
  }
  // A zero byte ends the line: what follows it up to the line feed is dropped.
  // Most lines are short: their first bytes are tested in place, sixteen at
  // a time, and only the rest of a longer one is handed to memchr.
  const std::size_t near = piece.size() < kTestedInPlace ? piece.size() : kTestedInPlace;
  std::size_t zero = textstream::StopScan<ZeroStop>(piece.data(), near).Next(0);
  if (zero == near) zero = textstream::FindByte(piece.data(), near, piece.size(), '\0');
  if (zero < piece.size()) {
    piece = piece.substr(0, zero);
    cut_ = true;
  }
  out_.WriteWithinLine(piece);
}

// The leading tag runs from the "<" that begins the line to its first ">";
// `end` is the tag's last piece, up to that ">".
void CollapsingPass::TakeTag(std::string_view end) {
  // A tag that lies within one piece is compared where it stands.
  std::string_view tag = end;
  if (!held_tag_.empty()) {
    held_tag_.append(end);
    tag = held_tag_;
  }
  if (!RepeatsPreviousTag(tag)) {
    KeepAsPreviousTag(tag);
    out_.WriteWithinLine(tag);
  } else if (all_markup_) {
    out_.WriteWithinLine(tag);
  }
  held_tag_.clear();
  part_ = Part::kText;
}

bool CollapsingPass::RepeatsPreviousTag(std::string_view tag) const {
  // An empty tag may have no bytes at all to point at, and memcmp and
  // memcpy are given none.
  return tag.size() == previous_size_ &&
         (tag.empty() || std::memcmp(tag.data(), previous_tag_.data(), tag.size()) == 0);
}

void CollapsingPass::KeepAsPreviousTag(std::string_view tag) {
  if (tag.size() > previous_tag_.size()) previous_tag_.resize(tag.size());
  if (!tag.empty()) std::memcpy(previous_tag_.data(), tag.data(), tag.size());
  previous_size_ = tag.size();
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
