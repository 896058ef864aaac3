// The few tags that hold a blank, such as "<p para>" and "<li 2>". Anywhere
// else a blank before a tag's first ">" means that its "<" begins no tag.
// Each list is written once, as the text its rule searches.
#ifndef MARK2CODE_TAGS_WITH_BLANK_H
#define MARK2CODE_TAGS_WITH_BLANK_H

#include <string_view>

namespace mark2code {

// The leading tags with a blank, joined by periods. A text that begins a
// line and occurs anywhere in this text counts as one of them. "</p para>" is
// not here: a line that begins with it goes to the scan of the line whole.
inline constexpr std::string_view kLeadingTagsWithBlank =
    "<p para>.<p lt>.<p l>.<li 2>.<li 3>.<li 4>";

// The tags inside a line with a blank, joined by periods: the leading ones
// and "</p para>".
inline constexpr std::string_view kInlineTagsWithBlank =
    "<p para>.</p para>.<p lt>.<p l>.<li 2>.<li 3>.<li 4>";

// True if `tag` is one whole tag of `joined`, a list of tags joined by
// periods (no tag holds a period).
constexpr bool IsWholeTagOf(std::string_view joined, std::string_view tag) {
  while (!joined.empty()) {
    const std::size_t end = joined.find('.');
    if (joined.substr(0, end) == tag) return true;
    if (end == std::string_view::npos) break;
    joined.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace mark2code

#endif  // MARK2CODE_TAGS_WITH_BLANK_H
