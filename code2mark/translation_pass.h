// The translation pass: turns the codes of each joined line into tags. Style
// codes become start and end tags of their style name, table, contents, list,
// page and paragraph codes their own tags; an unknown code stays visible.
#pragma once

#include <cstddef>

#include "code2mark/line_ends.h"
#include "textstream/padded_line.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

class TranslationPass {
 public:
  // With `ends`, tells it where each line's translation ends in the output.
  explicit TranslationPass(textstream::TextWriter& out, LineEnds* ends = nullptr) : out_(out), ends_(ends) {}

  // Writes the translation of one line, then one blank. Link codes may cut
  // the line with zero bytes.
  void TranslateLine(textstream::PaddedLine& line);
  // The closing text after the last line.
  void Finish();

  // The table-row mode, the one thing a line inherits from the lines before
  // it, so that a part of the text can be translated apart from the parts
  // before it: a line's translation depends only on the mode it starts from.
  bool table_row_mode() const { return table_row_mode_; }
  void set_table_row_mode(bool mode) { table_row_mode_ = mode; }

 private:
  // Each returns the index at which the scan goes on.
  std::size_t TranslateCode(textstream::PaddedLine& line, std::size_t pos);
  std::size_t TranslateStyleCode(textstream::PaddedLine& line, std::size_t pos);

  textstream::TextWriter& out_;
  LineEnds* ends_;
  // Between "|htbs" and "|htbe" every line is a table row and "|>" a cell.
  bool table_row_mode_ = false;
};

// Translates every line of `in` with `pass`, without the closing text.
void TranslateLines(textstream::UnfoldedBlocks& in, TranslationPass& pass);

// Translates every line of `in` and writes the closing text "\n".
void RunTranslationPass(textstream::TextReader& in, textstream::TextWriter& out);
// The same, telling `ends` where each line's translation ends.
void TranslateLines(textstream::TextReader& in, textstream::TextWriter& out, LineEnds* ends);

}  // namespace code2mark
