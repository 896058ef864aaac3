// The joining pass: joins the lines of the coded input with blanks and starts
// a new line in front of every style start code (except "compinli..."), so
// each line it writes holds one element of the document.
#include "code2mark/join_pass.h"

#include <cstdint>
#include <cstring>

#include "textstream/byte_search.h"
#include "textstream/line_reader.h"

namespace code2mark {

namespace {

// The first byte of 128 or more in [begin, end), or end. Text seldom holds
// such a byte: 32 bytes are tested at a time, then 8, then one by one.
const char* FindHighByte(const char* begin, const char* end) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const char* p = begin;
  for (; end - p >= 32; p += 32) {
    std::uint64_t words[4];
    std::memcpy(words, p, sizeof words);
    if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
  }
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (p < end && static_cast<unsigned char>(*p) < 128) ++p;
  return p;
}

// Where the scan of one line stops next: at a "|", or at a period directly
// before a byte of 128 or more. Every byte between is written unchanged.
// Both are searched for ahead and kept until the scan passes them, so each
// byte of the line is looked at once by each search.
class JoinStops {
 public:
  JoinStops(const char* line, std::size_t end) : b_(line), end_(end) {}

  std::size_t end() const { return end_; }
  // The line goes on behind a zero byte that a period rule has replaced.
  void ExtendTo(std::size_t end) {
    end_ = end;
    bar_ = period_ = kStale;
  }

  // The next stop at or after `pos`, or end() if none is left.
  std::size_t Next(std::size_t pos) {
    if (bar_ == kStale || bar_ < pos) bar_ = FindBar(pos);
    if (period_ == kStale || period_ < pos) period_ = FindPeriodBeforeHighByte(pos);
    return bar_ < period_ ? bar_ : period_;
  }
  bool IsPeriod(std::size_t stop) const { return stop == period_; }

 private:
  static constexpr std::size_t kStale = static_cast<std::size_t>(-1);

  std::size_t FindBar(std::size_t pos) const { return textstream::FindByte(b_, pos, end_, '|'); }
  std::size_t FindPeriodBeforeHighByte(std::size_t pos) const {
    // The high byte stands after the period, so it is searched from pos + 1.
    for (std::size_t from = pos + 1; from < end_;) {
      const std::size_t high = static_cast<std::size_t>(FindHighByte(b_ + from, b_ + end_) - b_);
      if (high == end_) break;
      if (b_[high - 1] == '.') return high - 1;
      from = high + 1;
    }
    return end_;
  }

  const char* b_;
  std::size_t end_;
  std::size_t bar_ = kStale;
  std::size_t period_ = kStale;
};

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
void JoinLine(std::string_view text, textstream::TextWriter& out, ConversionWarnings& warnings) {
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
  // A zero byte ends the line.
  JoinStops stops(b, line.ZeroAt(0));
  while (true) {
    pos = stops.Next(pos);
    if (pos == stops.end()) break;

    if (stops.IsPeriod(pos)) {
      // A period before a byte of 128 or more: the period, the high byte and
      // the byte after them become one underscore. That byte may be the zero
      // that ended the line; the line then goes on behind it.
      const bool ends_line = pos + 2 == stops.end();
      warnings.NotePeriodBeforeHighByte();
      replace(3, "_");
      if (ends_line) stops.ExtendTo(line.ZeroAt(pos));
      continue;
    }

    // Only codes that go on with "e" or "l" are changed here; most codes,
    // such as "|-" or "|hl1", are passed over with a single test.
    const char after_bar = line.At(pos + 1);
    if (after_bar != 'e' && after_bar != 'l') {
      ++pos;
      continue;
    }
    if (line.HasAt(pos, "|es~") && !line.HasAt(pos, "|es~compinli")) replace(0, " \n");
    if (after_bar == 'l' && pos + 2 == stops.end()) {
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
  // A zero byte that ended the line before its end: the rest was left out.
  if (stops.end() < line.size()) warnings.text.NoteZeroByte();
}

}  // namespace

void JoinLines(textstream::UnfoldedBlocks& in, textstream::TextWriter& out,
               ConversionWarnings& noted) {
  // The pass only reads its lines, so most are scanned where they lie in the
  // read block; a line across blocks is gathered here, but only up to the
  // zero byte that ends it, so that a long line of zero bytes (a file of
  // them, /dev/zero) holds no memory.
  textstream::PaddedLine gathered;
  bool ended = false;  // the zero byte that ends the gathered line is in it
  textstream::ForEachLinePart(
      in,
      [&out, &noted](std::string_view line) { JoinLine(line, out, noted); },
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
      [&gathered, &ended, &out, &noted] {
        JoinLine(gathered.text(), out, noted);
        gathered.Clear();
        ended = false;
      });
}

void RunJoinPass(textstream::TextReader& in, textstream::TextWriter& out,
                 ConversionWarnings* warnings) {
  ConversionWarnings unused;
  ConversionWarnings& noted = warnings != nullptr ? *warnings : unused;
  JoinLines(in, out, noted);
  out.Write("\n\n");
  if (warnings != nullptr && !out.failed()) noted.text.NoteEndOfText(in);
}

}  // namespace code2mark
