// The joining pass: joins the lines of the coded input with blanks and starts
// a new line in front of every style start code (except "compinli..."), so
// each line it writes holds one element of the document.
#include "code2mark/join_pass.h"

#include <cstring>

namespace code2mark {

void JoinLine(LineBuffer& line, textstream::TextWriter& out) {
  char* b = line.data();
  // Unchanged text is gathered from `text` to `pos` and written in one piece.
  std::size_t text = 0;
  std::size_t pos = 0;
  auto write_text = [&] {
    out.Write(std::string_view(b + text, pos - text));
    text = pos;
  };
  // Writes `with` in place of the `length` characters at `pos`.
  auto replace = [&](std::size_t length, std::string_view with) {
    write_text();
    out.Write(with);
    pos += length;
    text = pos;
  };
  while (true) {
    pos += std::strcspn(b + pos, "|.");
    if (b[pos] == '\0') break;

    if (b[pos] == '.') {
      // A period before a byte of 128 or more: the period, the high byte and
      // the byte after them become one underscore. That byte may be the zero
      // that ended the line; the line then goes on behind it.
      if (static_cast<unsigned char>(b[pos + 1]) >= 128) {
        replace(2, "");
        b[pos] = '_';
      }
      ++pos;
      continue;
    }

    if (line.HasAt(pos, "|es~") && !line.HasAt(pos, "|es~compinli")) replace(0, " \n");
    if (b[pos + 1] == 'l' && b[pos + 2] == '\0') {
      replace(2, "");  // "|l" ending the line is dropped
      break;
    }
    if (line.HasAt(pos, "|l |es~hl1.")) {
      replace(11, "\n|l |es~hl1.");
    } else if (line.HasAt(pos, "|es~hl1.")) {
      replace(8, "|l |es~hl1.");
    } else {
      ++pos;
    }
  }
  write_text();
  out.Put(' ');
}

void RunJoinPass(textstream::TextReader& in, textstream::TextWriter& out) {
  LineBuffer line;
  ForEachLine(in, line, [&out](LineBuffer& current) { JoinLine(current, out); });
  out.Write("\n\n");
}

}  // namespace code2mark
