// Link codes: a style start code named "a" begins a link in one of three
// layouts (open mark, close mark, bare mark). The layout is found, the link
// address and text are cut out of the line and written as an anchor.
#include "code2mark/link_anchor.h"

#include <cstring>
#include <string>
#include <string_view>

namespace code2mark {

namespace {

constexpr std::size_t kNone = std::string::npos;

constexpr std::string_view kOpenMarkCode = "|es~a \"<";
constexpr std::string_view kCloseMarkCode = "|es~a \">";
constexpr std::string_view kEndCode = "|ee~a";
constexpr std::string_view kOpenMark = "\"<";
constexpr std::string_view kCloseMark = "\">";

// The searches of one link code. Each runs from its start index up to the
// first zero byte at or after it; every search starts before the first zero
// byte after the code, so that zero is found once, not by every search.
class LinkSearch {
 public:
  LinkSearch(const textstream::PaddedLine& line, std::size_t code, std::size_t first_zero)
      : line_(line), code_(code), rest_(line.data() + code, first_zero - code) {}

  // The first occurrence of `text` from `from` on, or kNone.
  std::size_t Find(std::size_t from, std::string_view text) const {
    const std::size_t offset = from - code_;
    const std::string_view within =
        offset <= rest_.size() ? rest_.substr(offset) : line_.StringAt(from);
    const std::size_t found = within.find(text);
    return found == std::string_view::npos ? kNone : from + found;
  }

 private:
  const textstream::PaddedLine& line_;
  std::size_t code_;
  std::string_view rest_;  // from the code to the first zero byte after it
};

void Cut(textstream::PaddedLine& line, std::size_t at) { line.data()[at] = '\0'; }

// The end of a link that has none of its own: ten characters before the
// first zero byte of the line, taken before any cut. kNone when that falls
// before the link text; the link then runs to the end of the line.
std::size_t FallbackEnd(std::size_t first_zero, std::size_t text) {
  if (first_zero < 10 || first_zero - 10 < text) return kNone;
  return first_zero - 10;
}

}  // namespace

LinkAnchor WriteLinkAnchor(textstream::PaddedLine& line, std::size_t code, std::size_t first_zero,
                           textstream::TextWriter& out) {
  // Every search is made before the first cut. A search changes nothing, so
  // each is made only where its layout needs it: the first mark code found
  // decides the layout.
  const LinkSearch search(line, code, first_zero);
  const std::size_t s1 = search.Find(code, kOpenMarkCode);
  const std::size_t s2 = s1 == kNone ? search.Find(code, kCloseMarkCode) : kNone;
  const std::size_t o0 = s1 == kNone && s2 == kNone ? search.Find(code, kOpenMark) : kNone;
  if (s1 == kNone && s2 == kNone && o0 == kNone) return LinkAnchor{};
  const std::size_t line_done = line.length();

  std::size_t address;
  std::size_t text;
  std::size_t resume;
  if (s1 != kNone || s2 != kNone) {
    const std::size_t e = search.Find(code, kEndCode);
    // From past "|es~a \"", so the code's own mark is never found here.
    const std::size_t g = search.Find(code + 7, kCloseMark);
    text = code + 8;
    if (s1 != kNone) {
      // "|es~a \"<" TEXT "\">" ADDRESS "|ee~a"
      const std::size_t a = g != kNone ? g : search.Find(code, kOpenMark);
      if (e != kNone) Cut(line, e);
      Cut(line, a);
      Cut(line, s1);
      address = a + 2;
      // Without "|ee~a" the address runs to the end of the line: nothing is left.
      resume = e != kNone ? e + 5 : line_done;
    } else {
      // "|es~a \">" TEXT "\">" ADDRESS "|ee~a", then ten characters passed over.
      const std::size_t a = g != kNone ? g : s2 + 7;
      const std::size_t t = e != kNone ? e : FallbackEnd(line.StringEnd(0), text);
      Cut(line, a);
      if (t != kNone) Cut(line, t);
      address = a + 2;
      resume = t != kNone ? t + 15 : line_done;
    }
  } else {
    // "|es~a " TEXT "\"<" ADDRESS "\">", normally followed by "|ee~a".
    std::size_t o = o0;
    const std::size_t four = search.Find(o + 1, "4");
    const std::size_t m = search.Find(o + 1, kCloseMark);
    const std::size_t end_code = search.Find(o + 1, kEndCode);
    if (four != kNone && m != kNone && end_code != kNone && m < four && m < end_code) o = m + 3;
    text = code + 6;
    std::size_t t = search.Find(o + 1, kCloseMark);
    if (t == kNone) t = FallbackEnd(line.StringEnd(0), text);
    Cut(line, o);
    if (t != kNone) Cut(line, t);
    address = o + 2;
    resume = t != kNone ? t + 7 : line_done;
  }

  out.Write("<a href=\"");
  out.WriteWithinLine(line.StringAt(address));
  out.Write("\">");
  out.WriteWithinLine(line.StringAt(text));
  return LinkAnchor{true, resume};
}

}  // namespace code2mark
