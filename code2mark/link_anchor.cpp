// Link codes: a style start code named "a" begins a link in one of three
// layouts (open mark, close mark, bare mark). The layout is found, the link
// address and text are cut out of the line and written as an anchor.
#include "code2mark/link_anchor.h"

#include <string>
#include <string_view>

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
  if (first_zero < kFallbackEndMargin || first_zero - kFallbackEndMargin < text) return kNone;
  return first_zero - kFallbackEndMargin;
}

}  // namespace

LinkAnchor WriteLinkAnchor(textstream::PaddedLine& line, std::size_t code, std::size_t first_zero,
                           textstream::TextWriter& out) {
  // Every search is made before the first cut. A search changes nothing, so
  // each is made only where its layout needs it: the first mark code found
  // decides the layout.
  const LinkSearch search(line, code, first_zero);
  const std::size_t open_mark_code = search.Find(code, kOpenMarkCode);
  const std::size_t close_mark_code =
      open_mark_code == kNone ? search.Find(code, kCloseMarkCode) : kNone;
  const std::size_t first_open_mark =
      open_mark_code == kNone && close_mark_code == kNone ? search.Find(code, kOpenMark) : kNone;
  if (open_mark_code == kNone && close_mark_code == kNone && first_open_mark == kNone) {
    return LinkAnchor{};
  }
  const std::size_t line_done = line.length();

  std::size_t address;
  std::size_t text;
  std::size_t resume;
  if (open_mark_code != kNone || close_mark_code != kNone) {
    const std::size_t end_code = search.Find(code, kEndCode);
    // From the last character of "|es~a \"<" or "|es~a \">", so the code's
    // own mark is never found here.
    const std::size_t close_mark = search.Find(code + kToOwnMarkEnd, kCloseMark);
    text = code + kOpenMarkCode.size();
    if (open_mark_code != kNone) {
      // "|es~a \"<" TEXT "\">" ADDRESS "|ee~a". Without a close mark the
      // address follows the first open mark, at the latest the code's own.
      const std::size_t address_mark = close_mark != kNone ? close_mark : search.Find(code, kOpenMark);
      if (end_code != kNone) Cut(line, end_code);
      Cut(line, address_mark);
      Cut(line, open_mark_code);
      address = address_mark + kCloseMark.size();
      // Without "|ee~a" the address runs to the end of the line: nothing is left.
      resume = end_code != kNone ? end_code + kEndCode.size() : line_done;
    } else {
      // "|es~a \">" TEXT "\">" ADDRESS "|ee~a", then ten characters passed
      // over. Without a second close mark the address follows the code's own.
      const std::size_t address_mark =
          close_mark != kNone ? close_mark : close_mark_code + kToOwnMarkEnd;
      const std::size_t link_end = end_code != kNone ? end_code : FallbackEnd(line.StringEnd(0), text);
      Cut(line, address_mark);
      if (link_end != kNone) Cut(line, link_end);
      address = address_mark + kCloseMark.size();
      resume = link_end != kNone ? link_end + kEndCode.size() + kPassedOverAfterEndCode : line_done;
    }
  } else {
    // "|es~a " TEXT "\"<" ADDRESS "\">", normally followed by "|ee~a". The
    // searches after the open mark start at its second character.
    std::size_t open_mark = first_open_mark;
    // The "4" rule is odd and kept byte for byte: when a "4", a close mark
    // and "|ee~a" all follow the open mark, and that close mark comes before
    // both of the others, the open mark moves to the second character after
    // the close mark.
    const std::size_t four = search.Find(open_mark + 1, "4");
    const std::size_t close_mark = search.Find(open_mark + 1, kCloseMark);
    const std::size_t end_code = search.Find(open_mark + 1, kEndCode);
    if (four != kNone && close_mark != kNone && end_code != kNone && close_mark < four &&
        close_mark < end_code) {
      open_mark = close_mark + kCloseMark.size() + 1;
    }
    text = code + kBareMarkCodeSize;
    std::size_t link_end = search.Find(open_mark + 1, kCloseMark);
    if (link_end == kNone) link_end = FallbackEnd(line.StringEnd(0), text);
    Cut(line, open_mark);
    if (link_end != kNone) Cut(line, link_end);
    address = open_mark + kOpenMark.size();
    // Just after an "|ee~a" that directly follows the close mark.
    resume = link_end != kNone ? link_end + kCloseMark.size() + kEndCode.size() : line_done;
  }

  out.Write("<a href=\"");
  out.WriteWithinLine(line.StringAt(address));
  out.Write("\">");
  out.WriteWithinLine(line.StringAt(text));
  return LinkAnchor{true, resume};
}

}  // namespace code2mark
