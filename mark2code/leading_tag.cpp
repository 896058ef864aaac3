// The leading-tag step of a line: the tag that begins a line is replaced by
// the code of its row and becomes the remembered row; a line without one gets
// the remembered row's code and a blank.
#include "mark2code/leading_tag.h"

#include "mark2code/style_code.h"
#include "mark2code/tag_table.h"
#include "mark2code/tags_with_blank.h"

namespace mark2code {

namespace {

// True if `tag_text`, which ends at its first ">", occurs in the text of the
// leading tags with a blank. One that begins with "<" can occur there only as
// a whole tag of it, and is compared with each.
bool IsLeadingTagWithBlank(std::string_view tag_text) {
  if (tag_text[0] != '<') return kLeadingTagsWithBlank.find(tag_text) != std::string_view::npos;
  return IsWholeTagOf(kLeadingTagsWithBlank, tag_text);
}

// A line that begins with a table row and its first cell, "<tr><td>", finds
// the row of "<tr>"; the scan starts after the "<td>" as well.
constexpr std::string_view kRowAndCell = "<tr><td>";
constexpr std::size_t kCellTagLength = 4;

// What begins a line: its tag text, up to its first ">" where it is
// `closed`, empty where the line begins with no tag; and the row of a tag
// in the table.
struct LeadingTag {
  std::string_view text;
  bool closed = false;
  std::optional<int> row;
};

LeadingTag FindLeadingTag(std::string_view line_head) {
  LeadingTag tag;
  tag.text = line_head.substr(0, kTagTextLimit);
  const std::size_t close = tag.text.find('>');
  tag.closed = close != std::string_view::npos;
  if (tag.closed) tag.text = tag.text.substr(0, close + 1);
  // A blank before the first ">" means the line does not begin with a tag
  // (the tag text holds attributes or is plain text), unless the tag is one
  // of the few leading tags with a blank.
  if (tag.closed && tag.text.find(' ') != std::string_view::npos && !IsLeadingTagWithBlank(tag.text)) {
    tag.text = std::string_view();
  }
  if (!tag.text.empty() && tag.text[0] == '<') tag.row = FindRow(tag.text);
  return tag;
}

}  // namespace

std::optional<int> LeadingTagRow(std::string_view line_head) { return FindLeadingTag(line_head).row; }

std::size_t ConvertLeadingTag(std::string_view line_head, int& remembered_row,
                              textstream::TextWriter& out, ConversionWarnings& warnings) {
  const LeadingTag tag = FindLeadingTag(line_head);
  if (tag.row) {
    remembered_row = *tag.row;
    out.WriteWithinLine(Row(*tag.row).to_dbt);
    std::size_t position = Row(*tag.row).from.size();
    if (line_head.substr(0, kRowAndCell.size()) == kRowAndCell) position += kCellTagLength;
    return position;
  }
  const std::string_view tag_text = tag.text;
  if (tag.closed && !tag_text.empty() && tag_text[0] == '<') {
    // An unknown leading tag, even "</x>" or "<|x>", starts a style of its name.
    WriteStyleCode(out, StyleCode::kStart, tag_text.substr(1, tag_text.size() - 2));
    warnings.NoteUnknownLeadingTag(tag_text);
    return tag_text.size();
  }
  // No leading tag, also where a "<" has no ">" in the first characters of
  // the line and no row ("<abc"): the remembered row's code, and nothing of
  // the line is dropped.
  if (!tag_text.empty()) {
    out.WriteWithinLine(Row(remembered_row).to_dbt);
    out.Put(' ');
  }
  return 0;
}

}  // namespace mark2code
