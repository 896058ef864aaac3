// The collapsing pass: a line whose leading tag repeats the leading tag of
// the lines before it loses that tag, so a run of elements of one kind
// carries its tag once. In all markup mode every line is written whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

// Takes each line in pieces as it arrives. Only a leading tag is held until
// its ">" decides whether it repeats; the rest of the line is written as it
// comes, so a line of any length costs no more memory than its leading tag.
class CollapsingPass {
 public:
  CollapsingPass(textstream::TextWriter& out, bool all_markup) : out_(out), all_markup_(all_markup) {}

  // The next characters of the current line (no line feed among them).
  void TakePiece(std::string_view piece);
  // Ends the current line: writes what is held of it and a line feed.
  void EndLine();
  // The closing text after the last line.
  void Finish();

  // The last leading tag seen, the one thing a line inherits from the lines
  // before it, so that a part of the text can be collapsed apart from the
  // parts before it. An empty tag matches none: the first leading tag is
  // then written, as the first thing of its line's output.
  std::string_view previous_tag() const { return std::string_view(previous_tag_.data(), previous_size_); }
  void set_previous_tag(std::string_view tag) { KeepAsPreviousTag(tag); }

 private:
  enum class Part {
    kLineStart,   // nothing of the line seen yet
    kLeadingTag,  // the line began with "<": held until its first ">"
    kText,        // written as it comes
  };
  // Decides on the leading tag, whose last piece `end` ends with its ">".
  void TakeTag(std::string_view end);
  bool RepeatsPreviousTag(std::string_view tag) const;
  void KeepAsPreviousTag(std::string_view tag);

  static constexpr std::string_view kSentinel = "<zrshark99>";

  textstream::TextWriter& out_;
  bool all_markup_;
  Part part_ = Part::kLineStart;
  bool cut_ = false;  // a zero byte ended the line: the rest is dropped
  std::string held_tag_;  // the start of the line while its leading tag is open
  // The last leading tag seen, whole at any length: the first
  // `previous_size_` bytes of `previous_tag_`, whose storage only grows, so
  // that keeping a tag costs a copy of its bytes. The sentinel matches no
  // tag a translated line begins with.
  std::vector<char> previous_tag_ = std::vector<char>(kSentinel.begin(), kSentinel.end());
  std::size_t previous_size_ = kSentinel.size();
};

// Collapses every line of `in` with `pass`, without the closing text.
void CollapseLines(textstream::UnfoldedBlocks& in, CollapsingPass& pass);

// Collapses every line of `in` and writes the closing text "\n".
void RunCollapsingPass(textstream::TextReader& in, textstream::TextWriter& out, bool all_markup);

}  // namespace code2mark
