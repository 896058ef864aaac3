// The tag table: the 129 rows, in lookup order, that pair each tag of markup
// text with the code written in its place, and the row lookup, which finds the
// first row whose tag occurs anywhere in a tag text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mark2code {

struct TagRow {
  std::string_view from;         // the markup tag; always begins with "<"
  std::string_view to_dbt;       // the code written in its place; may be empty
  std::string_view format_role;  // a description, printed only by the listings
};

inline constexpr int kRowCount = 129;

// A tag text holds at most this many characters of a line, from its "<" on;
// a tag whose ">" lies further on is not a tag.
inline constexpr std::size_t kTagTextLimit = 99;

// The row with this number (0 to 128).
const TagRow& Row(int number);

// The number of the first row, in table order, whose From text occurs anywhere
// inside `tag_text` as an exact byte substring; nothing if no row does.
std::optional<int> FindRow(std::string_view tag_text);

}  // namespace mark2code
