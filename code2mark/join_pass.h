// The joining pass: joins the lines of the coded input with blanks and starts
// a new line in front of every style start code (except "compinli..."), so
// each line it writes holds one element of the document.
#pragma once

#include <string_view>

#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

// Writes the joined text of one input line (its characters without the line
// feed), then the blank that stands for its line feed.
void JoinLine(std::string_view line, textstream::TextWriter& out);

// Joins every line of `in` and writes the closing text "\n\n".
void RunJoinPass(textstream::TextReader& in, textstream::TextWriter& out);

}  // namespace code2mark
