// The scan of the tags inside a line: plain text is copied, a well-formed tag
// becomes the code of its row or, with no row, a style code or the code it
// carries itself; a "<" that begins no tag is copied like any character.
#pragma once

#include <cstddef>
#include <string_view>

#include "mark2code/conversion_warnings.h"
#include "mark2code/tag_table.h"
#include "textstream/line_cursor.h"
#include "textstream/text_writer.h"

namespace mark2code {

// The look-ahead of the scan: a candidate tag is the line from a "<" on, at
// most this many characters, ending early where the line ends.
inline constexpr std::size_t kTagWindow = kTagTextLimit + 1;

// Converts the rest of the current line, from the cursor's position up to and
// including its line feed (or the end of the text). After a zero byte the
// rest of the line is skipped. Does not write the line's own line feed. The
// cursor must look ahead at least kTagWindow characters. Notes in `warnings`
// the tags not in the tag table that become style codes, and a zero byte.
void ScanRestOfLine(textstream::LineCursor& cursor, textstream::TextWriter& out,
                    ConversionWarnings& warnings);

}  // namespace mark2code
