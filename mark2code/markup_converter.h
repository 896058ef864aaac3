// The line loop of mark2code: markup text in, coded text out, line for line.
// Each line gets its leading-tag step and the scan of the tags inside it; only
// the remembered row is carried from one line to the next.
#pragma once

#include <cstdint>
#include <string_view>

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

// Where the first lines of a text stop depending on the row they inherit:
// the first line whose leading tag sets the remembered row, whatever row it
// had before. The lines before it get the row the text starts from.
struct InheritedRow {
  bool row_set = false;  // a line of the text sets the row
  // The characters of the lines before that line (all of the text if none
  // sets the row) and the bytes written for them.
  std::uint64_t text_before = 0;
  std::uint64_t written_before = 0;
};

// The line loop on a part of the text that starts at the start of a line,
// from `remembered_row`, which it leaves as the last line left it. With
// `inherited`, also finds there where the lines stop depending on the row
// they started from: at the first line whose leading tag sets the row.
// Returns as ConvertMarkupBlocks.
bool ConvertLines(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
                  ConversionWarnings& warnings, int& remembered_row,
                  InheritedRow* inherited = nullptr);

}  // namespace mark2code
