// The plain and HTML listings of the tag table: which last argument asks
// for which, and their key lines byte for byte.
#include "mark2code/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mark2code/tag_table.h"
#include "platform/memory_stream.h"

namespace mark2code {
namespace {

// The console lines of a listing, checked to end in CR LF and split there.
std::vector<std::string> ListingLines(std::string_view last_argument) {
  platform::StringSink sink;
  textstream::TextWriter out(sink);
  WriteListing(last_argument, out);
  EXPECT_TRUE(out.Close());
  const std::string& text = sink.data();
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', begin)) {
    EXPECT_TRUE(lf > 0 && text[lf - 1] == '\r') << "line " << lines.size() << " lacks its CR";
    lines.push_back(text.substr(begin, lf - begin - 1));
    begin = lf + 1;
  }
  EXPECT_EQ(begin, text.size()) << "text after the last line end";
  return lines;
}

TEST(ListingTest, AnyQuestionMarkInTheLastArgumentAsksForAListing) {
  EXPECT_TRUE(WantsListing("?"));
  EXPECT_TRUE(WantsListing("x?y"));
  EXPECT_TRUE(WantsListing("???"));
  EXPECT_FALSE(WantsListing("out.txt"));
  EXPECT_FALSE(WantsListing(""));
}

// A listing as each of `arguments` asks for it: `head` before the rows of
// the tag table, `tail` after them, and the lines of some rows by their
// place in the table.
struct Listing {
  std::vector<const char*> arguments;
  std::vector<std::string> head;
  std::vector<std::pair<std::size_t, std::string>> rows;
  std::vector<std::string> tail;
};

void ExpectListing(const Listing& listing) {
  for (const char* argument : listing.arguments) {
    SCOPED_TRACE(argument);
    const std::vector<std::string> lines = ListingLines(argument);
    const std::size_t first_row = listing.head.size();
    ASSERT_EQ(lines.size(), first_row + kRowCount + listing.tail.size());
    for (std::size_t i = 0; i < first_row; ++i) EXPECT_EQ(lines[i], listing.head[i]);
    for (const auto& [row, line] : listing.rows) EXPECT_EQ(lines[first_row + row], line);
    for (std::size_t i = 0; i < listing.tail.size(); ++i) {
      EXPECT_EQ(lines[first_row + kRowCount + i], listing.tail[i]);
    }
  }
}

TEST(ListingTest, PlainListingHasOneLinePerRow) {
  ExpectListing({{"?", "x?y", "?x?"},
                 {"command line version", "", "Convert new brl/htm to bru format", ""},
                 {{0, "0  <brlhtm>     required trigger"},
                  {3, "3  <p para>   |es~para.   start body text paragraph"},
                  {13, "13  </li>     end list item"},
                  {75, "75  </toc1>     "},
                  {82, "82  <pg-num>   |fr;p~\".   page#"},
                  {128, "128  <null>   |null  end of this list"}},
                 {}});
}

TEST(ListingTest, HtmlListingCountsRowsFromOne) {
  ExpectListing({{"??", "???", "a??b"},
                 {"command line version", "<!-- zzz-->", "<table class=\"lead\" border=\"2\">",
                  "<tr><th>#<th>From<th>To DBT<th>Format Role</tr>"},
                 {{0, "<tr><td>1<td>&lt;brlhtm><td><td>required trigger</td>"},
                  {1, "<tr><td>2<td>&lt;p><td>|es~para.<td>start body text paragraph</td>"},
                  {56, "<tr><td>57<td>&lt;tr>&lt;td><td>|l <td>start table row raw (table group)</td>"},
                  {57, "<tr><td>58<td>&lt;tr>&lt;th><td>|l <td>end table row raw (table group)</td>"},
                  {75, "<tr><td>76<td>&lt;/toc1><td><td></td>"},
                  {124, "<tr><td>125<td>&lt;tm><td><tm><td>entry for nightmare</td>"},
                  {128, "<tr><td>129<td>&lt;null><td>|null<td>end of this list</td>"}},
                 {"</table>", ""}});
}

}  // namespace
}  // namespace mark2code
