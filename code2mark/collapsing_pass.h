// The collapsing pass: a line whose leading tag repeats the leading tag of
// the lines before it loses that tag, so a run of elements of one kind
// carries its tag once. In all markup mode every line is written whole.
#pragma once

#include <string>
#include <string_view>

#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

class CollapsingPass {
 public:
  CollapsingPass(textstream::TextWriter& out, bool all_markup) : out_(out), all_markup_(all_markup) {}

  // Writes one line, without its leading tag where that repeats, and a line feed.
  void CollapseLine(std::string_view line);
  // The closing text after the last line.
  void Finish();

 private:
  textstream::TextWriter& out_;
  bool all_markup_;
  // The last leading tag seen, whole at any length; the sentinel matches no
  // tag a translated line begins with.
  std::string previous_tag_ = "<zrshark99>";
};

// Collapses every line of `in` and writes the closing text "\n".
void RunCollapsingPass(textstream::TextReader& in, textstream::TextWriter& out, bool all_markup);

}  // namespace code2mark
