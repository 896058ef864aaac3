// The code written for a tag that no row of the tag table matches: a style
// start code "|es~name. " or a style end code "|ee~name. " of the tag's name.
#pragma once

#include <string_view>

#include "textstream/text_writer.h"

namespace mark2code {

enum class StyleCode : char { kStart = 's', kEnd = 'e' };

inline void WriteStyleCode(textstream::TextWriter& out, StyleCode kind, std::string_view name) {
  out.Write("|e");
  out.Put(static_cast<char>(kind));
  out.Put('~');
  out.Write(name);
  out.Write(". ");
}

}  // namespace mark2code
