// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#pragma once

#include "mark2code/conversion_warnings.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace mark2code {

// Converts all of the markup text from `in` into coded text on `out`. The
// characters after the last line feed are converted as one more line. Stops
// early once `out` has failed. Read errors end the text; `in.failed()` and
// `out.Close()` tell them afterwards. With `warnings`, notes there what the
// rules dropped or changed; after a Ctrl-Z, the rest of the input is read to
// count its bytes.
void ConvertMarkup(textstream::TextReader& in, textstream::TextWriter& out,
                   ConversionWarnings* warnings = nullptr);

// The same line loop on text held otherwise, handed over in unfolded blocks;
// notes in `warnings` what the rules dropped or changed, all but what a
// reader knows (a Ctrl-Z). True when the text was converted to its end,
// false when `out` failed first.
bool ConvertMarkupBlocks(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
                         ConversionWarnings& warnings);

}  // namespace mark2code
