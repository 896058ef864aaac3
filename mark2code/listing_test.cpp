// The plain and HTML listings of the tag table: which last argument asks
// for which, and their key lines byte for byte.
#include "mark2code/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mark2code/tag_table.h"
#include "platform/memory_stream.h"

namespace mark2code {
namespace {

// The console lines of a listing, checked to end in CR LF and split there.
std::vector<std::string> ListingLines(std::string_view last_argument) {
  textstream::StringSink sink;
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

TEST(ListingTest, PlainListingHasOneLinePerRow) {
  for (const char* argument : {"?", "x?y", "?x?"}) {
    std::vector<std::string> lines = ListingLines(argument);
    ASSERT_EQ(lines.size(), 4u + kRowCount) << argument;
    EXPECT_EQ(lines[0], "command line version");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Convert new brl/htm to bru format");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4 + 0], "0  <brlhtm>     required trigger");
    EXPECT_EQ(lines[4 + 3], "3  <p para>   |es~para.   start body text paragraph");
    EXPECT_EQ(lines[4 + 13], "13  </li>     end list item");
    EXPECT_EQ(lines[4 + 75], "75  </toc1>     ");
    EXPECT_EQ(lines[4 + 82], "82  <pg-num>   |fr;p~\".   page#");
    EXPECT_EQ(lines[4 + 128], "128  <null>   |null  end of this list");
  }
}

TEST(ListingTest, HtmlListingCountsRowsFromOne) {
  for (const char* argument : {"??", "???", "a??b"}) {
    std::vector<std::string> lines = ListingLines(argument);
    ASSERT_EQ(lines.size(), 4u + kRowCount + 2u) << argument;
    EXPECT_EQ(lines[0], "command line version");
    EXPECT_EQ(lines[1], "<!-- zzz-->");
    EXPECT_EQ(lines[2], "<table class=\"lead\" border=\"2\">");
    EXPECT_EQ(lines[3], "<tr><th>#<th>From<th>To DBT<th>Format Role</tr>");
    EXPECT_EQ(lines[4 + 0], "<tr><td>1<td>&lt;brlhtm><td><td>required trigger</td>");
    EXPECT_EQ(lines[4 + 1], "<tr><td>2<td>&lt;p><td>|es~para.<td>start body text paragraph</td>");
    EXPECT_EQ(lines[4 + 56],
              "<tr><td>57<td>&lt;tr>&lt;td><td>|l <td>start table row raw (table group)</td>");
    EXPECT_EQ(lines[4 + 57],
              "<tr><td>58<td>&lt;tr>&lt;th><td>|l <td>end table row raw (table group)</td>");
    EXPECT_EQ(lines[4 + 75], "<tr><td>76<td>&lt;/toc1><td><td></td>");
    EXPECT_EQ(lines[4 + 124], "<tr><td>125<td>&lt;tm><td><tm><td>entry for nightmare</td>");
    EXPECT_EQ(lines[4 + 128], "<tr><td>129<td>&lt;null><td>|null<td>end of this list</td>");
    EXPECT_EQ(lines[4 + kRowCount], "</table>");
    EXPECT_EQ(lines[4 + kRowCount + 1], "");
  }
}

}  // namespace
}  // namespace mark2code
