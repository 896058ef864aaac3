// The leading-tag step of a line: the tag that begins a line is replaced by
// the code of its row and becomes the remembered row; a line without one gets
// the remembered row's code and a blank.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "mark2code/conversion_warnings.h"
#include "textstream/text_writer.h"

namespace mark2code {

// The row remembered when a run starts.
inline constexpr int kFirstRememberedRow = 1;

// Converts the start of a line. `line_head` is the line's first characters,
// at most kTagTextLimit of them, ending early where the line ends. Writes the
// code for the start of the line, updates `remembered_row`, notes a leading
// tag that is not in the tag table in `warnings`, and returns the position in
// the line where the scan of the tags inside the line starts.
std::size_t ConvertLeadingTag(std::string_view line_head, int& remembered_row,
                              textstream::TextWriter& out, ConversionWarnings& warnings);

// The row that the leading tag of `line_head` sets, whatever row the line
// inherits; nothing for a line that keeps the row it inherits.
std::optional<int> LeadingTagRow(std::string_view line_head);

}  // namespace mark2code
