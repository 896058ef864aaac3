// The tag table: the 129 rows, in lookup order, that pair each tag of markup
// text with the code written in its place, and the row lookup, which finds the
// first row whose tag occurs anywhere in a tag text.
#include "mark2code/tag_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace mark2code {

namespace {

constexpr TagRow kRows[kRowCount] = {
    {"<brlhtm>", "", "required trigger"},  // 0
    {"<p>", "|es~para.", "start body text paragraph"},  // 1
    {"</p>", "|ee~para.", "end paragraph"},  // 2
    {"<p para>", "|es~para. ", "start body text paragraph"},  // 3
    {"</p para>", "|ee~para.", "end paragraph"},  // 4
    {"<para>", "|es~para.", "start body text paragraph"},  // 5
    {"</para>", "|ee~para.", "end paragraph"},  // 6
    {"<p lt>", "|< ", "alternate paragraph marker"},  // 7
    {"<|->", "|-", "hard hyphen"},  // 8
    {"<p l>", "|l ", "alternate paragraph marker"},  // 9
    {"<list>", "|es~list.", "list item (ordered or unordered)"},  // 10
    {"</list>", "|ee~list.", "end list item"},  // 11
    {"<li>", "|l |hl1", "list item (ordered or unordered)"},  // 12
    {"</li>", "", "end list item"},  // 13
    {"<li 2>", "|l |hl2", "list item level 2"},  // 14
    {"<li 3>", "|l |hl3", "list item level 3"},  // 15
    {"<li 4>", "|l |hl4", "list item level 4as"},  // 16
    {"<title>", "|es~tp.title. ", "start title"},  // 17
    {"</title>", "|ee~tp.title. ", "end title"},  // 18
    {"<h1>", "|es~h1. ", "heading level 1"},  // 19
    {"</h1>", "|ee~h1.", "end heading level 1"},  // 20
    {"<h2>", "|es~h2. ", "heading level 2"},  // 21
    {"</h2>", "|ee~h2.", "end heading level 2"},  // 22
    {"<h3>", "|es~h3. ", "heading level 3"},  // 23
    {"</h3>", "|ee~h3.", "end heading level 3"},  // 24
    {"<h4>", "|es~h4. ", "heading level 4"},  // 25
    {"</h4>", "|ee~h4.", "end heading level 4"},  // 26
    {"<ol>", "|es~ol", "start ordered list"},  // 27
    {"</ol>", "|ee~ol", "end ordered list"},  // 28
    {"<ul>", "|es~list.", "start unordered list"},  // 29
    {"</ul>", "|ee~list.", "end unordered list"},  // 30
    {"<center>", "|es~center ", "start centering"},  // 31
    {"</center>", "|ee~center ", "end centering"},  // 32
    {"<html>", "|es~html", "start html (html group)"},  // 33
    {"</html>", "|ee~html", "end html (html group)"},  // 34
    {"<head>", "|es~head", "start head (html group)"},  // 35
    {"</head>", "|ee~head", "end head (html group)"},  // 36
    {"<body>", "|es~body", "start body (html group)"},  // 37
    {"</body>", "|ee~body", "end body (html group)"},  // 38
    {"<runninghead>", "|es~RunningHead.", "start running head"},  // 39
    {"<RunningHead>", "|es~RunningHead.", "start running head"},  // 40
    {"</runninghead>", "|ee~RunningHead.", "end running head"},  // 41
    {"</RunningHead>", "|ee~RunningHead.", "end running head"},  // 42
    {"<blockquote>", "|es~blockquote", "start block quote"},  // 43
    {"</blockquote>", "|ee~blockquote", "end block quote"},  // 44
    {"<|no-par>", "|no-par", "required by DBT"},  // 45
    {"<|spacing>", "|spacing ", "required by DBT"},  // 46
    {"<|compress>", "|compress ", "required by DBT"},  // 47
    {"<brlinline>", "|es~brlinline", "start braille"},  // 48
    {"</brlinline>", "|ee~brlinline`", "end braille"},  // 49
    {"<compinline>", "|es~compinline ", "start computer notation"},  // 50
    {"</compinline>", "|ee~compinline ", "end computer notation"},  // 51
    {"<ndt>", "|es~ndt", "start dictionary word"},  // 52
    {"</ndt>", "|ee~ndt", "end dictionary word"},  // 53
    {"<table>", "|htbs;r:0:0:b:n:a", "start table (table group)"},  // 54
    {"</table>", "|htbe", "end table (table group)"},  // 55
    {"<tr><td>", "|l ", "start table row raw (table group)"},  // 56
    {"<tr><th>", "|l ", "end table row raw (table group)"},  // 57
    {"<tr>", "|l ", "start table row (table group)"},  // 58
    {"</tr>", "", "end table row (table group)"},  // 59
    {"<td>", "|>", "start table item (table group)"},  // 60
    {"</td>", "", "end table item (table group)"},  // 61
    {"<th>", "|>", "start table column label item (table group)"},  // 62
    {"</th>", "", "end table column label item (table group)"},  // 63
    {"<tp.general>", "|es~tp.general.", "title"},  // 64
    {"</tp.general>", "|ee~tp.general.", "end title"},  // 65
    {"<hr>", "|es~hr", "horizontal rule (html group)"},  // 66
    {"<br>", "|<", "line break"},  // 67
    {"<br />", "|<", "line break"},  // 68
    {"<a href=", "|es~a", "start link (html group)"},  // 69
    {"</a>", "|ee~a", "end link (html group)"},  // 70
    {"</a`>", "|ee~a", "end link (html group)"},  // 71
    {"<contents>", "|es~TOC:marker.", "start entire toc"},  // 72
    {"</contents>", "|ee~TOC:marker.", "end entire toc"},  // 73
    {"<toc1>", "|hl1 ", "toc level 1"},  // 74
    {"</toc1>", "", ""},  // 75
    {"<toc2>", "|hl2 ", "toc level 2"},  // 76
    {"</toc2>", "", ""},  // 77
    {"<toc3>", "|hl3 ", "toc level 3"},  // 78
    {"</toc3>", "", ""},  // 79
    {"<toc4>", "|hl4 ", "toc level 4"},  // 80
    {"</toc4>", "", ""},  // 81
    {"<pg-num>", "|fr;p~\". ", "page#"},  // 82
    {"<pg>", "|pg", "page tab"},  // 83
    {"<arabic>", "|lnb~ara ", "start Arabic"},  // 84
    {"</arabic>", "|lnb~ ", "end Arabic"},  // 85
    {"<biblical-langs>", "|lnb~qbi ", "start Biblical Languages"},  // 86
    {"</biblical-langs>", "|lnb~ ", "end Biblical Languages"},  // 87
    {"<french>", "|es~french ", "start French style"},  // 88
    {"</french>", "|ee~french ", "end French style"},  // 89
    {"<french2>", "|lnb~fra-xuf ", "start French"},  // 90
    {"</french2>", "|lnb~ ", "end French"},  // 91
    {"<german>", "|es~german ", "start German style"},  // 92
    {"</german>", "|ee~german ", "end German style"},  // 93
    {"<german2>", "|lnb~deu ", "start German"},  // 94
    {"</german2>", "|lnb~ ", "end German"},  // 95
    {"<greek>", "|lnb~ell ", "start Greek"},  // 96
    {"</greek>", "|lnb~ ", "end Greek"},  // 97
    {"<hebrew>", "|lnb~heb-is ", "start Hebrew"},  // 98
    {"</hebrew>", "|lnb~ ", "end Hebrew"},  // 99
    {"<hindi>", "|lnb~hin ", "start Hindi"},  // 100
    {"</hindi>", "|lnb~ ", "end Hindi"},  // 101
    {"<ipa>", "|lnb~qip ", "start IPA"},  // 102
    {"</ipa>", "|lnb~ ", "end IPA"},  // 103
    {"<italian>", "|es~italian ", "start Italian style"},  // 104
    {"</italian>", "|ee~italian ", "end Italian style"},  // 105
    {"<latin>", "|es~latin ", "start Latin style"},  // 106
    {"</latin>", "|ee~latin ", "end Latin style"},  // 107
    {"<math>", "|es~math ", "start math style"},  // 108
    {"</math>", "|ee~math ", "end math style"},  // 109
    {"<portuguese>", "|es~portuguese ", "start Portuguese style"},  // 110
    {"</portuguese>", "|ee~portuguese ", "end Portuguese style"},  // 111
    {"<russian>", "|lnb~rus ", "start Russian"},  // 112
    {"</russian>", "|lnb~ ", "end Russian"},  // 113
    {"<spanish>", "|es~spanish ", "start Spanish style"},  // 114
    {"</spanish>", "|ee~spanish ", "end Spanish style"},  // 115
    {"<spanish2>", "|lnb~spa ", "start Spanish"},  // 116
    {"</spanish2>", "|lnb~ ", "end Spanish"},  // 117
    {"<note>", "|es~note.", "start note"},  // 118
    {"</note>", "|ee~note.", "end note"},  // 119
    {"<tnote>", "|es~tnote", "start transcriber note"},  // 120
    {"</tnote>", "|ee~tnote", "end transcriber note"},  // 121
    {"<hyperlink>", "|es~hyperlink ", "start hyperlink"},  // 122
    {"</hyperlink>", "|ee~hyperlink ", "end hyperlink"},  // 123
    {"<tm>", "<tm>", "entry for nightmare"},  // 124
    {"<h>", "<h>", "entry for hard"},  // 125
    {"<uoq~201c>", "|uoq~201c", "grouping quotes"},  // 126
    {"<q~_>", ".-", "underbar"},  // 127
    {"<null>", "|null", "end of this list"},  // 128
};

bool StartsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

std::optional<int> FindRowByRowSearch(std::string_view tag_text) {
  for (int r = 0; r < kRowCount; ++r) {
    if (tag_text.find(kRows[r].from) != std::string_view::npos) return r;
  }
  return std::nullopt;
}

// True for one whole tag: "<" first, ">" last and neither anywhere between.
bool IsWholeTag(std::string_view text) {
  if (text.size() < 2 || text.front() != '<' || text.back() != '>') return false;
  std::string_view inner = text.substr(1, text.size() - 2);
  return inner.find('<') == std::string_view::npos && inner.find('>') == std::string_view::npos;
}

// The rows whose From text is one whole tag, "<" to its only ">", found by
// their exact text in a small hash table (open addressing, linear probing).
class WholeTagIndex {
 public:
  WholeTagIndex() {
    slots_.fill(kNone);
    for (int r = 0; r < kRowCount; ++r) {
      std::string_view from = kRows[r].from;
      if (from.find('>') != from.size() - 1) continue;
      std::size_t slot = Hash(from);
      while (slots_[slot] != kNone && kRows[slots_[slot]].from != from) slot = (slot + 1) & kMask;
      // The first row of a From text wins.
      if (slots_[slot] == kNone) slots_[slot] = static_cast<short>(r);
    }
  }

  // The row whose From text is exactly `text`, or kNone.
  int Find(std::string_view text) const {
    for (std::size_t slot = Hash(text); slots_[slot] != kNone; slot = (slot + 1) & kMask) {
      if (kRows[slots_[slot]].from == text) return slots_[slot];
    }
    return kNone;
  }

  static constexpr short kNone = -1;

 private:
  static constexpr std::size_t kSlots = 1024;  // a power of two, far above the row count
  static constexpr std::size_t kMask = kSlots - 1;

  // The length and the letters just inside "<" and ">" tell the tags apart.
  static std::size_t Hash(std::string_view text) {
    std::size_t size = text.size();
    if (size < 2) return size;
    return (size * 131 + static_cast<unsigned char>(text[1]) * 31 +
            static_cast<unsigned char>(text[size - 2])) & kMask;
  }

  std::array<short, kSlots> slots_;
};

// The lookup without searching for all 129 From texts. Every From text begins
// with "<", so a row can occur only at a "<" of the tag text. The tag texts
// that are looked up end at their first ">", if they hold one at all; in such
// a text, a From text that is one whole tag can occur at a "<" only as the
// whole rest of the text, so one exact look-up at each "<" finds it. A From
// text with a ">" before its end ("<tr><td>") cannot occur, and the only one
// without a ">" ("<a href=") is compared where it starts. Any other tag text
// is searched row by row.
class RowIndex {
 public:
  RowIndex() {
    for (int r = 0; r < kRowCount; ++r) {
      std::string_view from = kRows[r].from;
      if (from.find('>') != std::string_view::npos) continue;
      rows_without_close_.push_back(r);
      if (from.size() > 1) {
        starts_without_close_[static_cast<unsigned char>(from[1])] = true;
      } else {
        starts_without_close_.fill(true);  // "<" alone would begin every tag
      }
    }
  }

  // A whole tag has its only "<" at its start: the From texts that are one
  // whole tag can match only all of it, and the one without a ">" only its start.
  const TagRow* FindWholeTag(std::string_view tag) const {
    int found = whole_tags_.Find(tag);
    if (found == WholeTagIndex::kNone) found = kRowCount;
    // The letter after "<" rules out most tags before any comparison.
    if (tag.size() > 1 && starts_without_close_[static_cast<unsigned char>(tag[1])]) {
      for (int r : rows_without_close_) {
        if (r < found && StartsWith(tag, kRows[r].from)) found = r;
      }
    }
    return found == kRowCount ? nullptr : &kRows[found];
  }

  std::optional<int> Find(std::string_view tag_text) const {
    if (tag_text.empty()) return std::nullopt;
    if (IsWholeTag(tag_text)) {
      const TagRow* row = FindWholeTag(tag_text);
      if (row == nullptr) return std::nullopt;
      return static_cast<int>(row - kRows);
    }
    bool ends_in_close = tag_text.back() == '>';
    int found = kRowCount;
    for (std::size_t at = 0; at + 1 < tag_text.size(); ++at) {
      if (tag_text[at] == '>') return FindRowByRowSearch(tag_text);
      if (tag_text[at] != '<') continue;
      std::string_view rest = tag_text.substr(at);
      if (ends_in_close) {
        int row = whole_tags_.Find(rest);
        if (row != WholeTagIndex::kNone && row < found) found = row;
      }
      for (int r : rows_without_close_) {
        if (r < found && StartsWith(rest, kRows[r].from)) found = r;
      }
    }
    if (found == kRowCount) return std::nullopt;
    return found;
  }

 private:
  WholeTagIndex whole_tags_;
  std::vector<int> rows_without_close_;
  // The letters that follow "<" in those rows.
  std::array<bool, 256> starts_without_close_{};
};

// Built once at start-up from the constant rows; nothing in the program looks
// a tag up before main.
const RowIndex kIndex;

}  // namespace

const TagRow& Row(int number) { return kRows[number]; }

std::optional<int> FindRow(std::string_view tag_text) { return kIndex.Find(tag_text); }

const TagRow* FindWholeTagRow(std::string_view tag) { return kIndex.FindWholeTag(tag); }

}  // namespace mark2code
