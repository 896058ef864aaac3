// Link codes: a style start code named "a" begins a link in one of three
// layouts (open mark, close mark, bare mark). The layout is found, the link
// address and text are cut out of the line and written as an anchor.
#include "code2mark/link_anchor.h"

#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace code2mark {

namespace {

constexpr std::size_t kNone = std::string::npos;

constexpr std::string_view kLinkCode = "|es~a";
constexpr std::string_view kOpenMarkCode = "|es~a \"<";
constexpr std::string_view kCloseMarkCode = "|es~a \">";
constexpr std::string_view kEndCode = "|ee~a";
constexpr std::string_view kOpenMark = "\"<";
constexpr std::string_view kCloseMark = "\">";
static_assert(kOpenMarkCode.size() == kCloseMarkCode.size() && kOpenMark.size() == kCloseMark.size());

// From a mark code's "|" to the "<" or ">" of its own mark, its last character.
constexpr std::size_t kToOwnMarkEnd = kOpenMarkCode.size() - 1;
// The link text of the bare-mark form follows "|es~a" and the character that
// ended the name.
constexpr std::size_t kBareMarkCodeSize = kLinkCode.size() + 1;
// The close-mark form passes over this many characters after its "|ee~a".
constexpr std::size_t kPassedOverAfterEndCode = 10;
// A link that has no end of its own ends this many characters before the
// end of the line.
constexpr std::size_t kFallbackEndMargin = 10;
// In the bare-mark form a close mark before a "4" and before "|ee~a" moves
// the open mark to the second character after that close mark.
constexpr std::size_t kMovedOpenMark = kCloseMark.size() + 1;

// The marks and codes a link's layout is made of, each the first of its kind
// in the rest of the line: from the link code up to the first zero byte
// after it. They are found in one scan, which stops at each "|", quote
// and, where the bare-mark form needs it, "4"; nothing the scan finds
// depends on a cut, since every cut is made after it.
struct LinkMarks {
  std::size_t open_mark_code = kNone;   // "|es~a \"<"
  std::size_t close_mark_code = kNone;  // "|es~a \">"
  std::size_t open_mark = kNone;        // "\"<"
  std::size_t end_code = kNone;         // "|ee~a"
  // "\">" from the last character of the link code's own mark on, so that
  // a mark code's own mark is never taken for it.
  std::size_t close_mark_past_own = kNone;
  // After the first open mark: "4", "\">" and "|ee~a".
  std::size_t four_after_open = kNone;
  std::size_t close_after_open = kNone;
  std::size_t end_after_open = kNone;
  // "\">" from the second character after close_after_open on: where the
  // bare-mark form's open mark moves when its "4" rule holds.
  std::size_t close_after_moved = kNone;
};

// Hands `take` every index in [from, end) whose byte is a "|", a quote or
// a "4", in order, until it returns true. Sixteen bytes are tested at a time
// where the processor has the instructions for it; the last sixteen bytes
// before `end` are then tested together, those already seen left out.
template <typename Take>
void ForEachStop(const char* b, std::size_t from, std::size_t end, Take&& take) {
  std::size_t p = from;
#if defined(__SSE2__)
  const __m128i bar = _mm_set1_epi8('|');
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i four = _mm_set1_epi8('4');
  // The bytes at `at` to `at + 15` that are stops, one bit each.
  auto stops_at = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, bar), _mm_cmpeq_epi8(bytes, quote)),
                                      _mm_cmpeq_epi8(bytes, four));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  };
  // Calls `take` for each bit of `mask`, bit 0 standing for `base`.
  auto take_each = [&take](unsigned mask, std::size_t base) {
    for (; mask != 0; mask &= mask - 1) {
      if (take(base + static_cast<std::size_t>(__builtin_ctz(mask)))) return true;
    }
    return false;
  };
  if (end - from >= 16) {
    for (; end - p >= 16; p += 16) {
      if (take_each(stops_at(p), p)) return;
    }
    if (p < end) take_each(stops_at(end - 16) >> (16 - (end - p)), p);
    return;
  }
#endif
  for (; p < end; ++p) {
    const char c = b[p];
    if ((c == '|' || c == '"' || c == '4') && take(p)) return;
  }
}

LinkMarks FindLinkMarks(const textstream::PaddedLine& line, std::size_t code, std::size_t first_zero) {
  LinkMarks marks;
  const char* b = line.data();
  // No search passes the zero byte at first_zero. The open-mark form needs
  // nothing past its four marks; the other forms need to know that no
  // open-mark code follows, so their scan runs to the end.
  ForEachStop(b, code, first_zero, [&](std::size_t p) {
    const char c = b[p];
    if (c == '|') {
      if (b[p + 1] != 'e') return false;
      if (line.HasAt(p, kEndCode)) {
        if (marks.end_code == kNone) marks.end_code = p;
        if (marks.open_mark != kNone && marks.end_after_open == kNone) marks.end_after_open = p;
      } else if (marks.open_mark_code == kNone && line.HasAt(p, kOpenMarkCode)) {
        marks.open_mark_code = p;
      } else if (marks.close_mark_code == kNone && line.HasAt(p, kCloseMarkCode)) {
        marks.close_mark_code = p;
      }
    } else if (c == '"') {
      if (b[p + 1] == '<') {
        if (marks.open_mark == kNone) marks.open_mark = p;
      } else if (b[p + 1] == '>') {
        if (marks.close_mark_past_own == kNone && p >= code + kToOwnMarkEnd) marks.close_mark_past_own = p;
        if (marks.close_after_open != kNone) {
          if (marks.close_after_moved == kNone && p >= marks.close_after_open + kMovedOpenMark + 1) {
            marks.close_after_moved = p;
          }
        } else if (marks.open_mark != kNone) {
          marks.close_after_open = p;
        }
      } else {
        return false;
      }
    } else {
      if (marks.open_mark != kNone && marks.four_after_open == kNone) marks.four_after_open = p;
      return false;
    }
    return marks.open_mark_code != kNone && marks.open_mark != kNone && marks.end_code != kNone &&
           marks.close_mark_past_own != kNone;
  });
  return marks;
}

void Cut(textstream::PaddedLine& line, std::size_t at) { line.data()[at] = '\0'; }

// The first zero byte at or after `pos` once the line is cut at `cuts`. From
// the link code up to the zero byte that ended the scan, the cuts are the
// only zero bytes, so the line is searched again only past that byte.
std::size_t ZeroFrom(const textstream::PaddedLine& line, std::size_t pos, std::size_t first_zero,
                     const std::size_t (&cuts)[3]) {
  if (pos > first_zero) return line.StringEnd(pos);
  std::size_t zero = first_zero;
  for (std::size_t at : cuts) {
    if (at != kNone && at >= pos && at < zero) zero = at;
  }
  return zero;
}

// The end of a link that has none of its own: ten characters before the
// first zero byte of the line, taken before any cut. kNone when that falls
// before the link text; the link then runs to the end of the line.
std::size_t FallbackEnd(std::size_t first_zero, std::size_t text) {
  if (first_zero < kFallbackEndMargin || first_zero - kFallbackEndMargin < text) return kNone;
  return first_zero - kFallbackEndMargin;
}

}  // namespace

LinkAnchor WriteLinkAnchor(textstream::PaddedLine& line, std::size_t code, std::size_t first_zero,
                           textstream::TextWriter& out) {
  // Every mark is found before the first cut. The first mark code found
  // decides the layout.
  const LinkMarks marks = FindLinkMarks(line, code, first_zero);
  const bool open_form = marks.open_mark_code != kNone;
  const bool close_form = !open_form && marks.close_mark_code != kNone;
  if (!open_form && !close_form && marks.open_mark == kNone) return LinkAnchor{};
  const std::size_t line_done = line.length();

  // The cuts, made in this order; kNone where a layout makes no cut there.
  std::size_t cuts[3] = {kNone, kNone, kNone};
  std::size_t address;
  std::size_t text;
  std::size_t resume;
  if (open_form || close_form) {
    const std::size_t end_code = marks.end_code;
    const std::size_t close_mark = marks.close_mark_past_own;
    text = code + kOpenMarkCode.size();
    if (open_form) {
      // "|es~a \"<" TEXT "\">" ADDRESS "|ee~a". Without a close mark the
      // address follows the first open mark, at the latest the code's own.
      const std::size_t address_mark = close_mark != kNone ? close_mark : marks.open_mark;
      cuts[0] = end_code;
      cuts[1] = address_mark;
      cuts[2] = marks.open_mark_code;
      address = address_mark + kCloseMark.size();
      // Without "|ee~a" the address runs to the end of the line: nothing is left.
      resume = end_code != kNone ? end_code + kEndCode.size() : line_done;
    } else {
      // "|es~a \">" TEXT "\">" ADDRESS "|ee~a", then ten characters passed
      // over. Without a second close mark the address follows the code's own.
      const std::size_t address_mark =
          close_mark != kNone ? close_mark : marks.close_mark_code + kToOwnMarkEnd;
      const std::size_t link_end = end_code != kNone ? end_code : FallbackEnd(line.StringEnd(0), text);
      cuts[0] = address_mark;
      cuts[1] = link_end;
      address = address_mark + kCloseMark.size();
      resume = link_end != kNone ? link_end + kEndCode.size() + kPassedOverAfterEndCode : line_done;
    }
  } else {
    // "|es~a " TEXT "\"<" ADDRESS "\">", normally followed by "|ee~a". The
    // searches after the open mark start at its second character.
    std::size_t open_mark = marks.open_mark;
    std::size_t link_end = marks.close_after_open;
    // The "4" rule is odd and kept byte for byte: when a "4", a close mark
    // and "|ee~a" all follow the open mark, and that close mark comes before
    // both of the others, the open mark moves to the second character after
    // the close mark.
    const std::size_t four = marks.four_after_open;
    const std::size_t close_mark = marks.close_after_open;
    const std::size_t end_code = marks.end_after_open;
    if (four != kNone && close_mark != kNone && end_code != kNone && close_mark < four &&
        close_mark < end_code) {
      // The "4" and "|ee~a" after that close mark lie before the zero byte
      // that ended the scan, so the search from the moved open mark on lies
      // within the scan too.
      open_mark = close_mark + kMovedOpenMark;
      link_end = marks.close_after_moved;
    }
    text = code + kBareMarkCodeSize;
    if (link_end == kNone) link_end = FallbackEnd(line.StringEnd(0), text);
    cuts[0] = open_mark;
    cuts[1] = link_end;
    address = open_mark + kOpenMark.size();
    // Just after an "|ee~a" that directly follows the close mark.
    resume = link_end != kNone ? link_end + kCloseMark.size() + kEndCode.size() : line_done;
  }
  for (std::size_t at : cuts) {
    if (at != kNone) Cut(line, at);
  }

  const char* b = line.data();
  out.Write("<a href=\"");
  out.WriteWithinLine(std::string_view(b + address, ZeroFrom(line, address, first_zero, cuts) - address));
  out.Write("\">");
  out.WriteWithinLine(std::string_view(b + text, ZeroFrom(line, text, first_zero, cuts) - text));
  const std::size_t stop = resume < line_done ? ZeroFrom(line, resume, first_zero, cuts) : resume;
  return LinkAnchor{true, resume, stop};
}

}  // namespace code2mark
