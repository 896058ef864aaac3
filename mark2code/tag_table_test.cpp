// The tag table's facts (its rows, their empty and blank-ended texts) and
// the row lookup, checked against a plain row-by-row search.
#include "mark2code/tag_table.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace mark2code {
namespace {

// The lookup as the rule says it: the first row whose From text occurs
// anywhere in the tag text.
std::optional<int> FindRowRowByRow(std::string_view tag_text) {
  for (int r = 0; r < kRowCount; ++r) {
    if (tag_text.find(Row(r).from) != std::string_view::npos) return r;
  }
  return std::nullopt;
}

std::set<int> RowsWhere(bool (*test)(const TagRow&)) {
  std::set<int> rows;
  for (int r = 0; r < kRowCount; ++r) {
    if (test(Row(r))) rows.insert(r);
  }
  return rows;
}

bool EndsInOneBlank(std::string_view text) {
  return !text.empty() && text.back() == ' ' && (text.size() < 2 || text[text.size() - 2] != ' ');
}

TEST(TagTableTest, HoldsTheRowsWithTheirEmptyAndBlankEndedTexts) {
  EXPECT_EQ(kRowCount, 129);
  EXPECT_EQ(Row(0).from, "<brlhtm>");
  EXPECT_EQ(Row(82).to_dbt, "|fr;p~\". ");
  EXPECT_EQ(Row(128).from, "<null>");
  EXPECT_EQ(Row(128).format_role, "end of this list");

  EXPECT_EQ(RowsWhere([](const TagRow& row) { return row.to_dbt.empty(); }),
            (std::set<int>{0, 13, 59, 61, 63, 75, 77, 79, 81}));
  EXPECT_EQ(RowsWhere([](const TagRow& row) { return row.format_role.empty(); }),
            (std::set<int>{75, 77, 79, 81}));
  std::set<int> blank_ended = {3, 7, 9, 17, 18, 19, 21, 23, 25, 31, 32, 46, 47, 50, 51, 56, 57, 58,
                               74, 76, 78, 80, 82, 122, 123};
  for (int r = 84; r <= 117; ++r) blank_ended.insert(r);
  EXPECT_EQ(RowsWhere([](const TagRow& row) { return EndsInOneBlank(row.to_dbt); }), blank_ended);

  EXPECT_EQ(RowsWhere([](const TagRow& row) { return row.from.empty() || row.from[0] != '<'; }),
            std::set<int>{});
  EXPECT_EQ(RowsWhere([](const TagRow& row) {
              return !row.to_dbt.empty() && row.to_dbt[0] != '|';
            }),
            (std::set<int>{124, 125, 127}));
  for (int r = 0; r < kRowCount; ++r) {
    for (std::string_view text : {Row(r).from, Row(r).to_dbt, Row(r).format_role}) {
      if (text.empty()) continue;
      EXPECT_NE(text.front(), ' ') << "row " << r << ": " << text;
      EXPECT_FALSE(text.size() >= 2 && text.substr(text.size() - 2) == "  ") << "row " << r;
    }
  }
}

TEST(TagTableTest, FindsTheFirstRowWhoseTagOccursInTheTagText) {
  struct Lookup {
    const char* tag_text;
    std::optional<int> row;
  };
  const Lookup lookups[] = {
      {"<p para>", 3},        // row 1's "<p>" does not occur in it
      {"<german2>", 94},      {"</german2>", 95},   {"<runninghead>", 39},
      {"<RunningHead>", 40},  {"<tr>", 58},         {"<<p>", 1},  // "<p>" after the first "<"
      {"<x<p>", 1},           {"<a href=xyz", 69},  {"</a>", 70},
      {"<foo>", std::nullopt}, {"<p class>", std::nullopt}, {"<", std::nullopt},
      {"", std::nullopt},
  };
  for (const Lookup& l : lookups) EXPECT_EQ(FindRow(l.tag_text), l.row) << l.tag_text;
}

// Tag texts of every kind the converter looks up, and stranger ones: each
// From text alone, with text before and after it, with an extra "<", cut
// after its first ">", and random strings from the letters of the table.
std::vector<std::string> TagTexts() {
  std::vector<std::string> texts;
  const std::vector<std::string> around = {"", "<", "<<", "x", "<x", "a href=", "<a href=", ">",
                                           " ", "p>", "<li 2>", "</"};
  for (int r = 0; r < kRowCount; ++r) {
    std::string from(Row(r).from);
    for (const auto& before : around) {
      for (const auto& after : around) {
        texts.push_back(before + from + after);
        texts.push_back(before + from.substr(0, from.size() / 2) + after);
        texts.push_back(before + from.substr(from.size() / 2) + after);
      }
    }
  }
  std::string letters;
  for (int r = 0; r < kRowCount; ++r) letters += Row(r).from;
  std::mt19937 random(20240601);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    std::size_t length = random() % 16;
    for (std::size_t k = 0; k < length; ++k) text += letters[random() % letters.size()];
    texts.push_back(text);
  }
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (std::size_t pieces = 1 + random() % 3; pieces > 0; --pieces) {
      std::string_view from = Row(static_cast<int>(random() % kRowCount)).from;
      std::size_t begin = random() % 2 == 0 ? 0 : random() % from.size();
      text += from.substr(begin, 1 + random() % from.size());
    }
    texts.push_back(text);
  }
  std::size_t count = texts.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t close = texts[i].find('>');
    if (close != std::string::npos) texts.push_back(texts[i].substr(0, close + 1));
  }
  return texts;
}

TEST(TagTableTest, FastLookupAgreesWithTheRowByRowSearch) {
  for (const std::string& text : TagTexts()) {
    ASSERT_EQ(FindRow(text), FindRowRowByRow(text)) << "tag text \"" << text << "\"";
  }
}

}  // namespace
}  // namespace mark2code
