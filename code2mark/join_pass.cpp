// The joining pass: joins the lines of the coded input with blanks and starts
// a new line in front of every style start code (except "compinli..."), so
// each line it writes holds one element of the document.
#include "code2mark/join_pass.h"

#include <cstring>

namespace code2mark {

void JoinLine(LineBuffer& line, textstream::TextWriter& out) {
  char* b = line.data();
  std::size_t pos = 0;
  while (true) {
    // Plain text runs up to the next code introducer, period or zero byte.
    std::size_t run = std::strcspn(b + pos, "|.");
    out.Write(std::string_view(b + pos, run));
    pos += run;
    if (b[pos] == '\0') break;

    if (b[pos] == '.') {
      // A period before a byte of 128 or more: the period, the high byte and
      // the byte after them become one underscore. That byte may be the zero
      // that ended the line; the line then goes on behind it.
      if (static_cast<unsigned char>(b[pos + 1]) >= 128) {
        pos += 2;
        b[pos] = '_';
      }
      out.Put(b[pos]);
      ++pos;
      continue;
    }

    if (line.HasAt(pos, "|es~") && !line.HasAt(pos, "|es~compinli")) out.Write(" \n");
    if (b[pos + 1] == 'l' && b[pos + 2] == '\0') break;  // "|l" ending the line is dropped
    if (line.HasAt(pos, "|l |es~hl1.")) {
      out.Write("\n|l |es~hl1.");
      pos += 11;
    } else if (line.HasAt(pos, "|es~hl1.")) {
      out.Write("|l |es~hl1.");
      pos += 8;
    } else {
      out.Put('|');
      ++pos;
    }
  }
  out.Put(' ');
}

void RunJoinPass(textstream::LineReader& in, textstream::TextWriter& out) {
  LineBuffer line;
  std::string_view text;
  while (in.Next(&text)) {
    line.Load(text);
    JoinLine(line, out);
  }
  out.Write("\n\n");
}

}  // namespace code2mark
