// The code written for a tag that no row of the tag table matches: a style
// start code "|es~name. " or a style end code "|ee~name. " of the tag's name.
#pragma once

#include <cstddef>
#include <string_view>

#include "mark2code/tag_table.h"
#include "textstream/text_writer.h"

namespace mark2code {

enum class StyleCode : char { kStart = 's', kEnd = 'e' };

// The name is the inner text of a tag text, so the code fits in a few more
// characters than a tag text and is written in one piece.
inline void WriteStyleCode(textstream::TextWriter& out, StyleCode kind, std::string_view name) {
  char code[kTagTextLimit + 8] = {'|', 'e', static_cast<char>(kind), '~'};
  constexpr std::size_t kStart = 4;
  if (name.size() > sizeof code - kStart - 2) {
    out.Write(std::string_view(code, kStart));
    out.Write(name);
    out.Write(". ");
    return;
  }
  name.copy(code + kStart, name.size());
  std::size_t size = kStart + name.size();
  code[size++] = '.';
  code[size++] = ' ';
  out.Write(std::string_view(code, size));
}

}  // namespace mark2code
