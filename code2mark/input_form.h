// Whether an input given to code2mark is markup text already, judged on the
// text of its first block. The rule is strict on purpose: coded text that
// mark2code wrote holds a code in its first block, and a text without a
// single code has nothing for code2mark to turn into tags.
#pragma once

#include <string_view>

namespace code2mark {

// True if `text` holds no "|" at all and its first line that holds a
// character begins with a tag of mark2code's tag table that ends with ">"
// ("<p para>", "<h1>", "<title>"; not "<a href=").
bool IsMarkupText(std::string_view text);

}  // namespace code2mark
