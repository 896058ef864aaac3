// The scan of the tags inside a line: plain text is copied, a well-formed tag
// becomes the code of its row or, with no row, a style code or the code it
// carries itself; a "<" that begins no tag is copied like any character.
#include "mark2code/inline_scan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "mark2code/style_code.h"
#include "mark2code/tag_table.h"
#include "mark2code/tags_with_blank.h"

namespace mark2code {

namespace {

// True if `tag_text`, one whole tag from "<" to its first ">" with no other
// "<", is one of the tags inside a line that may hold a blank.
bool IsInlineTagWithBlank(std::string_view tag_text) {
  return IsWholeTagOf(kInlineTagsWithBlank, tag_text);
}

// The first place from `at` on, before `limit`, of a character at or below
// ">" ("<", ">" and the blank among them: the letters lie above), or `limit`.
// Sixteen characters are compared at once where the processor can.
std::size_t NextAtOrBelowGreaterThan(const char* text, std::size_t at, std::size_t limit) {
#if defined(__SSE2__)
  // Bytes are compared as signed numbers: 128 is taken off each first.
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i greater_than = _mm_set1_epi8(static_cast<char>('>' ^ 0x80));
  for (; at + 16 <= limit; at += 16) {
    const __m128i sixteen = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), flip);
    const unsigned above = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(sixteen, greater_than)));
    if (above != 0xFFFF) return at + static_cast<std::size_t>(__builtin_ctz(~above));
  }
#endif
  while (at < limit && static_cast<unsigned char>(text[at]) > '>') ++at;
  return at;
}

// The tag text of a candidate cut after its first ">", or empty if the
// candidate is no tag: no ">" within the tag text, or, before it, a blank
// (unless the tag is one of the few with a blank) or a second "<", or a
// quote or period right before it, as attribute values and sentences end.
std::string_view WellFormedTag(std::string_view text) {
  std::size_t limit = std::min(text.size(), kTagTextLimit);
  bool blank = false;
  for (std::size_t at = 1; (at = NextAtOrBelowGreaterThan(text.data(), at, limit)) < limit; ++at) {
    const char c = text[at];
    if (c == '<') return {};
    if (c == ' ') blank = true;
    if (c != '>') continue;
    std::string_view tag_text = text.substr(0, at + 1);
    if (blank && !IsInlineTagWithBlank(tag_text)) return {};
    if (text[at - 1] == '"' || text[at - 1] == '.') return {};  // ends in "\">" or ".>"
    return tag_text;
  }
  return {};
}

// Writes the code of a well-formed tag, `tag_text` at the start of `text`,
// and returns how many characters of the line it used.
std::size_t WriteTagCode(std::string_view tag_text, std::string_view text,
                         textstream::TextWriter& out, ConversionWarnings& warnings) {
  if (const TagRow* row = FindWholeTagRow(tag_text)) {
    out.WriteWithinLine(row->to_dbt);
    std::size_t used = row->from.size();
    if (used < text.size() && text[used] == ' ') ++used;  // one blank after the tag is dropped
    return used;
  }
  std::string_view inner = tag_text.substr(1, tag_text.size() - 2);
  if (!inner.empty() && inner[0] == '|') {
    out.WriteWithinLine(inner);  // "<|code>" passes through as the code itself
  } else if (!inner.empty() && inner[0] == '/') {
    WriteStyleCode(out, StyleCode::kEnd, inner.substr(1));
    warnings.NoteUnknownTag(tag_text);
  } else {
    WriteStyleCode(out, StyleCode::kStart, inner);
    warnings.NoteUnknownTag(tag_text);
  }
  return tag_text.size();  // no blank dropped after a tag that no row matches
}

// Converts the usable characters of `part`, a view of the current line, and
// returns how many characters of the line it used: the usable ones, and more
// where a tag that begins among them ends past them. A tag text that begins
// among the usable characters lies whole in the view. Text is written a run
// at a time; a "<" that begins no tag stays in the run.
std::size_t ScanPart(const textstream::LineCursor::Part& part, textstream::TextWriter& out,
                     ConversionWarnings& warnings) {
  const std::string_view text = part.text;
  std::size_t run = 0;  // the start of the text not yet written
  std::size_t at = 0;   // where the search for the next "<" goes on
  while (at < part.usable) {
    const void* found = std::memchr(text.data() + at, '<', part.usable - at);
    if (found == nullptr) break;
    std::size_t tag = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    std::string_view candidate = text.substr(tag, kTagTextLimit + 1);
    std::string_view tag_text = WellFormedTag(candidate);
    if (tag_text.empty()) {
      at = tag + 1;
      // Of a run of "<", only the last can begin a tag: the others stay text.
      while (at + 1 < text.size() && text[at] == '<' && text[at + 1] == '<') ++at;
      continue;
    }
    out.WriteWithinLine(text.substr(run, tag - run));
    at = tag + WriteTagCode(tag_text, candidate, out, warnings);
    run = at;
  }
  const std::size_t used = std::max(at, part.usable);
  if (run < used) out.WriteWithinLine(text.substr(run, used - run));
  return used;
}

}  // namespace

void ScanRestOfLine(textstream::LineCursor& cursor, textstream::TextWriter& out,
                    ConversionWarnings& warnings) {
  while (true) {
    const textstream::LineCursor::Part part = cursor.LinePart();
    cursor.Advance(ScanPart(part, out, warnings));
    if (part.reaches_line_end) break;
  }
  // At the line end, or at a zero byte, which ends the line for the
  // conversion: the rest of the line is skipped.
  if (cursor.SkipPastLineFeed()) warnings.text.NoteZeroByte();
}

}  // namespace mark2code
