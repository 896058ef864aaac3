// The joining pass on lines of every length: the same rules hold for a line
// far longer than any block.
#include "code2mark/join_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_check.h"
#include "in_memory_run.h"
#include "line_ends_check.h"
#include "platform/memory_stream.h"

namespace code2mark {
namespace {

CASE_TABLE_TEST(JoinPassTable, WritesTheJoinedLines, "join_pass.txt", case_table::Reading::kWholeAndInChunks,
                case_table::OnFile([](textstream::TextReader& in, textstream::TextWriter& out) {
                  RunJoinPass(in, out);
                }));

TEST(JoinPassTest, LinesOfAnyLengthFollowTheSameRules) {
  const std::string text(20000, 'x');
  const std::string input = text + "|es~h1. a.\xE9zb |l\n" + text + "|l |es~hl1. c\n";
  const std::string expected = text + " \n|es~h1. a_b  " + text + "\n|l |es~hl1. c \n\n";
  EXPECT_EQ(JoinPassText(input), expected);
}

TEST(JoinPassTest, TellsWhereEachInputLineEndsWithoutChangingAByte) {
  const std::string input = "a\n|es~h1. b |l\nc|l |es~hl1. d\n\n";
  // What each input line became, every line feed written as CR LF.
  const std::vector<std::string> pieces = {"a ", " \r\n|es~h1. b  ", "c\r\n|l |es~hl1. d ", " "};
  ExpectLineEnds(input, TextToFile(JoinPassText(input)), pieces,
                 [](textstream::TextReader& in, textstream::TextWriter& out, LineEnds* ends) {
                   RunJoinPass(in, out, nullptr, ends);
                 });
}

}  // namespace
}  // namespace code2mark
