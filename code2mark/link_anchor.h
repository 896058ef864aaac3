// Link codes: a style start code named "a" begins a link in one of three
// layouts (open mark, close mark, bare mark). The layout is found, the link
// address and text are cut out of the line and written as an anchor.
#pragma once

#include <cstddef>

#include "textstream/padded_line.h"
#include "textstream/text_writer.h"

namespace code2mark {

struct LinkAnchor {
  // True if an anchor was written: the code then closes with "</a>".
  bool written = false;
  // Where the translation pass goes on. At or past the end of the line, the
  // line is done.
  std::size_t resume = 0;
  // The first zero byte at or after `resume` (a cut or the end of the
  // line), where `resume` lies within the line.
  std::size_t stop = 0;
};

// Handles the link code whose "|" stands at `code` ("|es~a" and the
// character that ended its name). Writes "<a href=\"ADDRESS\">TEXT" and cuts
// the line with zero bytes where the layout says; writes and changes nothing
// when the line holds no link layout. `first_zero` is the index of the first
// zero byte after the code, which the caller's scan has already found.
LinkAnchor WriteLinkAnchor(textstream::PaddedLine& line, std::size_t code, std::size_t first_zero,
                           textstream::TextWriter& out);

}  // namespace code2mark
