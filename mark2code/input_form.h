// Whether an input given to mark2code is coded text already, judged on the
// text of its first block. The rule is strict on purpose: markup text never
// meets it, for a line of markup that begins with a code also leaves other
// lines that begin with a tag.
#pragma once

#include <string_view>

namespace mark2code {

// True if the first line that holds a character begins with a style start
// or end code ("|es~", "|ee~") and no line of `text` begins with "<".
bool IsCodedText(std::string_view text);

}  // namespace mark2code
