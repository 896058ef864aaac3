// The joining pass: joins the lines of the coded input with blanks and starts
// a new line in front of every style start code (except "compinli..."), so
// each line it writes holds one element of the document.
#pragma once

#include <string_view>

#include "code2mark/conversion_warnings.h"
#include "code2mark/line_ends.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

// Joins every line of `in`, noting in `warnings` what the rules dropped or
// changed, each with its line counted on from those noted there already.
// Whatever way the text is cut into blocks (a chunk of whole lines, the
// blocks read), the same bytes are written.
void JoinLines(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
               ConversionWarnings& warnings, LineEnds* ends = nullptr);

// Joins every line of `in` and writes the closing text "\n\n". With
// `warnings`, notes there what the rules dropped or changed, each with its
// line in the input; after a Ctrl-Z, the rest of the input is read to count
// its bytes. With `ends`, tells it where each input line ends in the output.
void RunJoinPass(textstream::TextReader& in, textstream::TextWriter& out,
                 ConversionWarnings* warnings = nullptr, LineEnds* ends = nullptr);

}  // namespace code2mark
