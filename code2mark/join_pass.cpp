// The joining pass: joins the lines of the coded input with blanks and starts
// a new line in front of every style start code (except "compinli..."), so
// each line it writes holds one element of the document.
#include "code2mark/join_pass.h"

#include <cstring>

#include "textstream/byte_search.h"
#include "textstream/line_reader.h"

namespace code2mark {

namespace {

// Where the scan of one line stops: at a "|", a zero byte, and a byte of 128
// or more, which a period before it makes a stop of the period's own. Every
// byte between is written unchanged. One scan finds them all in turn.
using JoinStops = textstream::StopBytes<true, '|', '\0'>;

// The index of a zero byte at or after `from` that no rule reads past, or
// npos. A zero byte ends the line for every rule but the period before a
// high byte, which takes the byte after the high byte, a zero byte too, into
// its underscore; so a zero byte right after a period and a high byte may
// not end the line, and the search goes on past it.
std::size_t LineEndingZero(std::string_view text, std::size_t from) {
  for (std::size_t pos = from; pos < text.size(); ++pos) {
    const void* zero = std::memchr(text.data() + pos, '\0', text.size() - pos);
    if (zero == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(zero) - text.data());
    if (pos < 2 || text[pos - 2] != '.' || static_cast<unsigned char>(text[pos - 1]) < 128) {
      return pos;
    }
  }
  return std::string_view::npos;
}

// Writes the joined text of one input line (its characters without the line
// feed), then the blank that stands for its line feed. Notes in `warnings`
// the line, a period before a byte of 128 or more, and a zero byte that ends
// the line.
void JoinLine(std::string_view text, textstream::TextWriter& out, ConversionWarnings& warnings,
              LineEnds* ends) {
  warnings.text.StartLine();
  const textstream::LineText line(text);
  const char* b = line.data();
  // Unchanged text is gathered from `from` to `pos` and written in one piece.
  std::size_t from = 0;
  std::size_t pos = 0;
  auto write_text = [&] {
    out.WriteWithinLine(std::string_view(b + from, pos - from));
    from = pos;
  };
  // Writes `with` in place of the `length` characters at `pos`.
  auto replace = [&](std::size_t length, std::string_view with) {
    write_text();
    out.Write(with);
    pos += length;
    from = pos;
  };
  // A zero byte ends the line, except one that a period rule takes into its
  // underscore: the scan passes over that, and the line goes on behind it.
  textstream::StopScan<JoinStops> stops(b, line.size());
  while (true) {
    const std::size_t stop = stops.Next(pos);
    if (stop >= line.size() || b[stop] == '\0') {
      // A move past the end of the line stays there: nothing is left to write.
      if (stop > pos) pos = stop;
      break;
    }

    if (b[stop] != '|') {
      // A byte of 128 or more. After a period that the scan has not passed,
      // the period, the high byte and the byte after them become one
      // underscore.
      if (stop == pos || b[stop - 1] != '.') {
        pos = stop + 1;
        continue;
      }
      pos = stop - 1;
      warnings.NotePeriodBeforeHighByte();
      replace(3, "_");
      continue;
    }

    pos = stop;
    // Only codes that go on with "e" or "l" are changed here; most codes,
    // such as "|-" or "|hl1", are passed over with a single test.
    const char after_bar = line.At(pos + 1);
    if (after_bar != 'e' && after_bar != 'l') {
      ++pos;
      continue;
    }
    if (line.HasAt(pos, "|es~") && !line.HasAt(pos, "|es~compinli")) replace(0, " \n");
    if (after_bar == 'l' && line.At(pos + 2) == '\0') {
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
  if (ends != nullptr) ends->LineEnded(out.written());
  // A zero byte that ended the line before its end: the rest was left out.
  if (pos < line.size()) warnings.text.NoteZeroByte();
}

}  // namespace

void JoinLines(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
               ConversionWarnings& noted, LineEnds* ends) {
  // The pass only reads its lines, so most are scanned where they lie in the
  // read block; a line across blocks is gathered here, but only up to the
  // zero byte that ends it, so that a long line of zero bytes (a file of
  // them, /dev/zero) holds no memory.
  textstream::PaddedLine gathered;
  bool ended = false;  // the zero byte that ends the gathered line is in it
  textstream::ForEachLinePart(
      in,
      [&out, &noted, ends](std::string_view line) { JoinLine(line, out, noted, ends); },
      [&gathered, &ended](std::string_view piece) {
        if (ended) return;
        const std::size_t from = gathered.length();
        gathered.Append(piece);
        const std::size_t zero = LineEndingZero(gathered.text(), from);
        if (zero != std::string_view::npos) {
          gathered.Shorten(zero + 1);
          ended = true;
        }
      },
      [&gathered, &ended, &out, &noted, ends] {
        JoinLine(gathered.text(), out, noted, ends);
        gathered.Clear();
        ended = false;
      });
}

void RunJoinPass(textstream::TextReader& in, textstream::TextWriter& out,
                 ConversionWarnings* warnings, LineEnds* ends) {
  ConversionWarnings unused;
  ConversionWarnings& noted = warnings != nullptr ? *warnings : unused;
  JoinLines(in, out, noted, ends);
  out.Write("\n\n");
  if (warnings != nullptr && !out.failed()) noted.text.NoteEndOfText(in);
}

}  // namespace code2mark
