// The scan of the tags inside a line: plain text is copied, a well-formed tag
// becomes the code of its row or, with no row, a style code or the code it
// carries itself; a "<" that begins no tag is copied like any character.
#pragma once

#include <cstddef>
#include <string_view>

#include "mark2code/markup_cursor.h"
#include "textstream/text_writer.h"

namespace mark2code {

// Converts the rest of the current line, from the cursor's position up to and
// including its line feed (or the end of the text). After a zero byte the
// rest of the line is skipped. Does not write the line's own line feed.
void ScanRestOfLine(MarkupCursor& cursor, textstream::TextWriter& out);

// Converts the candidate tag at the start of `text`: the line from a "<" on,
// at most kTagTextLimit + 1 characters, ending early where the line ends.
// Writes its code, or the "<" alone if it is no tag, and returns how many
// characters of the line it used.
std::size_t ConvertCandidateTag(std::string_view text, textstream::TextWriter& out);

}  // namespace mark2code
