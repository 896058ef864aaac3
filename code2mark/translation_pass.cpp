// The translation pass: turns the codes of each joined line into tags. Style
// codes become start and end tags of their style name, table, contents, list,
// page and paragraph codes their own tags; an unknown code stays visible.
#include "code2mark/translation_pass.h"

#include <cstring>
#include <string>
#include <string_view>

#include "code2mark/link_anchor.h"
#include "textstream/byte_search.h"
#include "textstream/line_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace code2mark {

namespace {

// True if `name` is part of `word`: "p", "it" and "." occur in "tp.title".
// The words are a few letters long, so they are compared in place.
bool OccursIn(std::string_view name, std::string_view word) {
  if (name.size() > word.size()) return false;
  for (std::size_t at = 0; at + name.size() <= word.size(); ++at) {
    std::size_t n = 0;
    while (n < name.size() && name[n] == word[at + n]) ++n;
    if (n == name.size()) return true;
  }
  return false;
}

// A code name runs up to the first blank, backquote or zero byte. Names are
// a few letters long, so they are measured in place.
std::size_t NameLength(const textstream::PaddedLine& line, std::size_t begin) {
  const char* name = line.data() + begin;
  std::size_t n = 0;
  while (name[n] != ' ' && name[n] != '`' && name[n] != '\0') ++n;
  return n;
}

// True if the characters at `at` are exactly `code`. No code holds a zero
// byte, so the comparison stops at the zero byte that ends the line or a
// cut, and never reads past the line's padding.
bool CodeAt(const char* at, std::string_view code) {
  for (std::size_t n = 0; n < code.size(); ++n) {
    if (at[n] != code[n]) return false;
  }
  return true;
}

// The renamings of a style name that ends in a period.
constexpr std::string_view kTitleWord = "tp.title";
constexpr std::string_view kTitleName = "title";
constexpr std::string_view kParaWord = "para";
constexpr std::string_view kParaName = "p para";
// A style start code of this name begins a link.
constexpr std::string_view kLinkName = "a";

// A style name that occurs in one of these words gets a line feed for each.
constexpr std::string_view kLineFeedWords[] = {"body", "ol", "ul", "li"};
// A longer name occurs in none of them, and is not compared.
constexpr std::size_t kLongestLineFeedWord = 4;
static_assert([] {
  for (std::string_view word : kLineFeedWords) {
    if (word.size() > kLongestLineFeedWord) return false;
  }
  return true;
}());

// The fixed codes that write a text and move on, tried after the table and
// contents codes; the byte after the "|" tells which can stand there, and
// among those the first that stands at the position wins:
//   "|fr " "<pg>" (3: the blank is then written as text), "|fr" "<pg-num>"
//   (8: as long as "|fr;p~\".", whatever follows "|fr"), "|-" "<|->" (2),
//   "|l |hl1" to "|l |hl4" "\n<li>", "\n<li 2>" ... (7), "|'" "<|'>" (2),
//   "|l`" "<p l>" (3), "|l" "<p l>" (2), "|<" "\n<p lt>" (2).
// Each text is held as it is written, a line feed as CR LF, in eight bytes,
// so that it is copied in one piece.
struct FixedText {
  char bytes[8];
  std::size_t size;
};

constexpr FixedText Encoded(std::string_view text) {
  FixedText fixed{{}, 0};
  for (char c : text) {
    if (c == '\n') fixed.bytes[fixed.size++] = '\r';
    fixed.bytes[fixed.size++] = c;
  }
  return fixed;
}

constexpr FixedText kPageText = Encoded("<pg>");
constexpr FixedText kPageNumberText = Encoded("<pg-num>");
constexpr FixedText kDashText = Encoded("<|->");
constexpr FixedText kListItemTexts[] = {Encoded("\n<li>"), Encoded("\n<li 2>"), Encoded("\n<li 3>"),
                                        Encoded("\n<li 4>")};
constexpr FixedText kQuoteText = Encoded("<|'>");
constexpr FixedText kLineText = Encoded("<p l>");
constexpr FixedText kLeftText = Encoded("\n<p lt>");

struct FixedCode {
  const FixedText* text;  // nullptr: no fixed code stands here
  std::size_t move;
};

// `at` is the "|"; no code holds a zero byte, so each test stops at the
// zero byte that ends the line and never reads past its padding.
FixedCode FindFixedCode(const char* at) {
  switch (at[1]) {
    case 'f':
      if (at[2] != 'r') break;
      return at[3] == ' ' ? FixedCode{&kPageText, 3} : FixedCode{&kPageNumberText, 8};
    case '-':
      return {&kDashText, 2};
    case 'l':
      if (at[2] == ' ' && at[3] == '|' && at[4] == 'h' && at[5] == 'l' && at[6] >= '1' && at[6] <= '4') {
        return {&kListItemTexts[at[6] - '1'], 7};
      }
      return at[2] == '`' ? FixedCode{&kLineText, 3} : FixedCode{&kLineText, 2};
    case '\'':
      return {&kQuoteText, 2};
    case '<':
      return {&kLeftText, 2};
    default:
      break;
  }
  return {nullptr, 0};
}

void WriteFixedText(textstream::TextWriter& out, const FixedText& text) {
  if (char* room = out.Room(sizeof text.bytes)) {
    std::memcpy(room, text.bytes, sizeof text.bytes);
    out.Advance(text.size);
  } else {
    out.WriteEncoded(std::string_view(text.bytes, text.size));
  }
}

// "\n<tocN>" for the contents code of level N, any byte but a zero.
constexpr FixedText kContentsText = Encoded("\n<toc?>");
constexpr std::size_t kContentsLevelAt = kContentsText.size - 2;

void WriteContentsTag(textstream::TextWriter& out, char level) {
  if (char* room = out.Room(sizeof kContentsText.bytes)) {
    std::memcpy(room, kContentsText.bytes, sizeof kContentsText.bytes);
    room[kContentsLevelAt] = level;
    out.Advance(kContentsText.size);
  } else {
    out.WriteEncoded(std::string_view(kContentsText.bytes, kContentsLevelAt));
    out.Put(level);
    out.Put('>');
  }
}

// An unknown code is written as a tag of itself: "<|NAME>".
void WriteUnknownCode(textstream::TextWriter& out, std::string_view name) {
  constexpr std::size_t kShortName = 13;  // "<|", the name and ">" in sixteen bytes
  char* room = name.size() <= kShortName ? out.Room(16) : nullptr;
  if (room == nullptr) {
    out.Write("<|");
    out.WriteWithinLine(name);
    out.Put('>');
    return;
  }
  room[0] = '<';
  room[1] = '|';
  for (std::size_t n = 0; n < name.size(); ++n) room[2 + n] = name[n];
  room[2 + name.size()] = '>';
  out.Advance(name.size() + 3);
}

// The scan of a line stops at each "|" and at the first zero byte: the end of
// the line, or a cut that a link code made. One scan finds both.
using CodeStops = textstream::StopBytes<false, '|', '\0'>;

// Writes the text from `pos` up to the next "|" or zero byte, and returns the
// index it stopped at (`end`, the line's length, where neither follows).
// Where codes lie close together, as they do in coded text, the sixteen bytes
// just ahead are copied while they are searched; a longer stretch of text is
// searched, then copied.
std::size_t CopyTextToCode(const char* b, std::size_t pos, std::size_t end, textstream::TextWriter& out) {
#if defined(__SSE2__)
  if (end - pos >= 16) {
    if (char* room = out.Room(16)) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + pos));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(room), bytes);
      const unsigned hits = CodeStops::In16(b + pos);
      if (hits != 0) {
        const std::size_t n = static_cast<std::size_t>(__builtin_ctz(hits));
        out.Advance(n);
        return pos + n;
      }
      out.Advance(16);
      pos += 16;
    }
  }
#endif
  const std::size_t code = textstream::StopScan<CodeStops>(b, end).Next(pos);
  out.WriteWithinLine(std::string_view(b + pos, code - pos));
  return code;
}

}  // namespace

void TranslationPass::TranslateLine(textstream::PaddedLine& line) {
  if (table_row_mode_) out_.Write("\n<tr><td>");
  const char* b = line.data();
  const std::size_t length = line.length();
  std::size_t pos = 0;
  // The scan stops at the first zero byte it meets. A move to or past the
  // end of the line ends it; a move past a zero byte (a code that takes a
  // fixed number of characters, or a link that goes on behind its cuts)
  // goes on from there.
  while (true) {
    const std::size_t code = CopyTextToCode(b, pos, length, out_);
    if (code == length || b[code] == '\0') break;
    pos = TranslateCode(line, code);
    if (pos >= length) break;
  }
  out_.Put(' ');
  if (ends_ != nullptr) ends_->LineEnded(out_.written());
}

void TranslationPass::Finish() { out_.Put('\n'); }

std::size_t TranslationPass::TranslateCode(textstream::PaddedLine& line, std::size_t pos) {
  const char* b = line.data();
  // The byte after the "|" tells which codes can stand here.
  switch (b[pos + 1]) {
    case '>':
      if (!table_row_mode_) break;
      out_.Write("</td><td>");
      return pos + 2;
    case 'e':
      if ((b[pos + 2] == 's' || b[pos + 2] == 'e') && b[pos + 3] == '~') return TranslateStyleCode(line, pos);
      break;
    case 'h':
      if (CodeAt(b + pos, "|htbs") || CodeAt(b + pos, "|htbe")) {
        // The code's parameters, as in "|htbs;r:0:0:b:n:a", go with it up
        // to the next blank, which is then written as text.
        table_row_mode_ = b[pos + 4] == 's';
        out_.Write(table_row_mode_ ? "\n<table>" : "\n</table>");
        return pos + std::strcspn(b + pos, " ");
      }
      if (b[pos + 2] == 'l') {
        const char level = b[pos + 3];
        if (level == '\0') {
          // "|hl" ending the line has no level; no zero byte is ever written.
          out_.Write("\n<toc>");
          return line.length();
        }
        WriteContentsTag(out_, level);
        return pos + 5;
      }
      break;
    default: {
      const FixedCode fixed = FindFixedCode(b + pos);
      if (fixed.text == nullptr) break;
      WriteFixedText(out_, *fixed.text);
      return pos + fixed.move;
    }
  }
  // An unknown code is written as a tag of itself; the blank or backquote
  // that ends its name is text.
  const std::size_t name = pos + 1;
  const std::size_t length = NameLength(line, name);
  WriteUnknownCode(out_, std::string_view(b + name, length));
  return name + length;
}

std::size_t TranslationPass::TranslateStyleCode(textstream::PaddedLine& line, std::size_t pos) {
  const char* b = line.data();
  bool start = b[pos + 2] == 's';
  const std::size_t name_begin = pos + 4;
  const std::size_t name_end = name_begin + NameLength(line, name_begin);
  // The blank or backquote that ends the name is consumed with the code.
  std::size_t next = name_end + 1;

  if (name_end == name_begin) {
    // An empty name ("|es~" before a blank, a backquote or the end of the
    // line) is written as it stands and changes nothing.
    out_.Write(start ? "<>" : "</>");
    return next;
  }

  std::string_view name(b + name_begin, name_end - name_begin);
  if (name.back() == '.') {
    name.remove_suffix(1);
    if (OccursIn(name, kTitleWord)) name = kTitleName;
    if (OccursIn(name, kParaWord)) name = kParaName;
    if (start) out_.Put('\n');
  }
  if (name.size() >= 4 && name.find("htbe") != std::string_view::npos) {
    name = "/table";
    table_row_mode_ = false;
  }
  if (name.size() <= kLongestLineFeedWord) {
    for (std::string_view word : kLineFeedWords) {
      if (OccursIn(name, word)) out_.Put('\n');
    }
  }
  if (start && name == kLinkName) {
    // Not a self-assignment: `name` is equal to "a" but views the bytes of
    // the line, which the link code is about to cut with zero bytes. From
    // here on it views the constant instead, so the "</a>" written after the
    // anchor never depends on where the cuts fall.
    name = kLinkName;
    // The code holds no zero byte, so the first one from its "|" on is the
    // first after it.
    LinkAnchor anchor = WriteLinkAnchor(line, pos, line.StringEnd(pos), out_);
    if (anchor.written) {
      start = false;
      next = anchor.resume;
    }
  }
  out_.Put('<');
  if (!start) out_.Put('/');
  out_.WriteWithinLine(name);
  out_.Put('>');
  return next;
}

void TranslateLines(textstream::UnfoldedBlocks& in, TranslationPass& pass) {
  textstream::PaddedLine line;
  textstream::ForEachPaddedLine(in, line,
                                [&pass](textstream::PaddedLine& current) { pass.TranslateLine(current); });
}

void TranslateLines(textstream::TextReader& in, textstream::TextWriter& out, LineEnds* ends) {
  TranslationPass pass(out, ends);
  TranslateLines(in, pass);
  pass.Finish();
}

void RunTranslationPass(textstream::TextReader& in, textstream::TextWriter& out) {
  TranslateLines(in, out, nullptr);
}

}  // namespace code2mark
