// Link codes: a style start code named "a" begins a link in one of three
// layouts (open mark, close mark, bare mark). The layout is found, the link
// address and text are cut out of the line and written as an anchor.
#include "code2mark/link_anchor.h"

#include <cstring>
#include <string>

namespace code2mark {

namespace {

constexpr std::size_t kNone = std::string::npos;

constexpr const char* kOpenMarkCode = "|es~a \"<";
constexpr const char* kCloseMarkCode = "|es~a \">";
constexpr const char* kEndCode = "|ee~a";
constexpr const char* kOpenMark = "\"<";
constexpr const char* kCloseMark = "\">";

// The first occurrence of `text` in the string that starts at `from` (up to
// the first zero byte at or after it), or kNone.
std::size_t Find(const LineBuffer& line, std::size_t from, const char* text) {
  const char* found = std::strstr(line.data() + from, text);
  return found == nullptr ? kNone : static_cast<std::size_t>(found - line.data());
}

void Cut(LineBuffer& line, std::size_t at) { line.data()[at] = '\0'; }

// The end of a link that has none of its own: ten characters before the
// first zero byte of the line, taken before any cut. kNone when that falls
// before the link text; the link then runs to the end of the line.
std::size_t FallbackEnd(std::size_t first_zero, std::size_t text) {
  if (first_zero < 10 || first_zero - 10 < text) return kNone;
  return first_zero - 10;
}

}  // namespace

LinkAnchor WriteLinkAnchor(LineBuffer& line, std::size_t code, textstream::TextWriter& out) {
  // Every search is made before the first cut.
  const std::size_t s1 = Find(line, code, kOpenMarkCode);
  const std::size_t s2 = Find(line, code, kCloseMarkCode);
  const std::size_t e = Find(line, code, kEndCode);
  // From past "|es~a \"", so the code's own mark is never found here.
  const std::size_t g = Find(line, code + 7, kCloseMark);
  std::size_t o = Find(line, code, kOpenMark);
  const std::size_t first_zero = line.StringEnd(0);
  const std::size_t line_done = line.length();

  std::size_t address;
  std::size_t text;
  std::size_t resume;
  if (s1 != kNone) {
    // "|es~a \"<" TEXT "\">" ADDRESS "|ee~a"
    const std::size_t a = g != kNone ? g : o;
    if (e != kNone) Cut(line, e);
    Cut(line, a);
    Cut(line, s1);
    address = a + 2;
    text = code + 8;
    // Without "|ee~a" the address runs to the end of the line: nothing is left.
    resume = e != kNone ? e + 5 : line_done;
  } else if (s2 != kNone) {
    // "|es~a \">" TEXT "\">" ADDRESS "|ee~a", then ten characters passed over.
    const std::size_t a = g != kNone ? g : s2 + 7;
    text = code + 8;
    const std::size_t t = e != kNone ? e : FallbackEnd(first_zero, text);
    Cut(line, a);
    if (t != kNone) Cut(line, t);
    address = a + 2;
    resume = t != kNone ? t + 15 : line_done;
  } else if (o != kNone) {
    // "|es~a " TEXT "\"<" ADDRESS "\">", normally followed by "|ee~a".
    const std::size_t four = Find(line, o + 1, "4");
    const std::size_t m = Find(line, o + 1, kCloseMark);
    const std::size_t end_code = Find(line, o + 1, kEndCode);
    if (four != kNone && m != kNone && end_code != kNone && m < four && m < end_code) o = m + 3;
    text = code + 6;
    std::size_t t = Find(line, o + 1, kCloseMark);
    if (t == kNone) t = FallbackEnd(first_zero, text);
    Cut(line, o);
    if (t != kNone) Cut(line, t);
    address = o + 2;
    resume = t != kNone ? t + 7 : line_done;
  } else {
    return LinkAnchor{};
  }

  out.Write("<a href=\"");
  out.Write(line.StringAt(address));
  out.Write("\">");
  out.Write(line.StringAt(text));
  return LinkAnchor{true, resume};
}

}  // namespace code2mark
