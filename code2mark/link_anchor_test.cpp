// Link codes turned into anchors: where the line is cut, and where the
// translation goes on after it.
#include "code2mark/link_anchor.h"

#include <gtest/gtest.h>

#include <string>

#include "case_check.h"
#include "code2mark/translation_pass.h"
#include "platform/memory_stream.h"

namespace code2mark {
namespace {

// Link codes are checked at two levels: a case table drives the whole translation pass, while the
// direct tests call the anchor writer on one loaded line. Those close the writer before comparing
// the sink, and inspect the line as well, since the call edits it in place.
CASE_TABLE_TEST(LinkAnchorTable, WritesTheAnchor, "link_anchor.txt", case_table::Reading::kWholeAndInChunks,
                case_table::OnFile(RunTranslationPass));

// Zero bytes replace the quotes at 8 and 12, ending "T " and "A1"; resume 19 is the "|" of
// "|ee~a". The explicit 33 counts 30 text bytes plus three zeros of padding, as a plain literal
// would stop at the first cut.
TEST(LinkAnchorTest, CutsTheLineAndTellsWhereToGoOn) {
  textstream::PaddedLine line;
  line.Load("|es~a T \"<A1\"> BC\">|ee~a more ");
  platform::StringSink sink;
  textstream::TextWriter out(sink);
  LinkAnchor anchor = WriteLinkAnchor(line, 0, line.StringEnd(0), out);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(sink.data(), "<a href=\"A1\">T ");
  EXPECT_TRUE(anchor.written);
  EXPECT_EQ(anchor.resume, 19u);
  EXPECT_EQ(std::string(line.data(), line.size()),
            std::string("|es~a T \0<A1\0> BC\">|ee~a more \0\0\0", 33));
}

// A start code and its end code alone, with no quote or angle marks between them, make no link.
TEST(LinkAnchorTest, WithoutALayoutNothingIsWrittenOrCut) {
  const std::string text = "|es~a plain text|ee~a after ";
  textstream::PaddedLine line;
  line.Load(text);
  platform::StringSink sink;
  textstream::TextWriter out(sink);
  EXPECT_FALSE(WriteLinkAnchor(line, 0, line.StringEnd(0), out).written);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(sink.data(), "");
  EXPECT_EQ(std::string(line.data(), line.length()), text);
}

}  // namespace
}  // namespace code2mark
