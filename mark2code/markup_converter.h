// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#pragma once

#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace mark2code {

// Converts all of the markup text from `in` (a TextReader, or text held
// otherwise) into coded text on `out`. The characters after the last line
// feed are converted as one more line. Stops early once `out` has failed.
// Read errors end the text; the reader's failed() and `out.Close()` tell
// them afterwards.
void ConvertMarkup(textstream::UnfoldedBlocks& in, textstream::TextWriter& out);

}  // namespace mark2code
