// The joining pass on lines of every length: the same rules hold for a line
// far longer than any block.
#include "code2mark/join_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_check.h"
#include "in_memory_run.h"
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

// Keeps the output offsets the pass tells at each line's end.
struct RecordedEnds final : LineEnds {
  void LineEnded(std::uint64_t written) override { ends.push_back(written); }
  std::vector<std::uint64_t> ends;
};

TEST(JoinPassTest, TellsWhereEachInputLineEndsWithoutChangingAByte) {
  const std::string input = "a\n|es~h1. b |l\nc|l |es~hl1. d\n\n";
  // What each input line became, every line feed written as CR LF.
  const std::vector<std::string> pieces = {"a ", " \r\n|es~h1. b  ", "c\r\n|l |es~hl1. d ", " "};
  for (const std::size_t chunk : {0, 1, 3}) {
    SCOPED_TRACE(chunk);
    textstream::StringSource source(input, chunk);
    textstream::TextReader reader(source);
    textstream::StringSink sink;
    textstream::TextWriter writer(sink);
    RecordedEnds recorded;
    RunJoinPass(reader, writer, nullptr, &recorded);
    writer.Close();
    EXPECT_EQ(sink.data(), TextToFile(JoinPassText(input)));
    ASSERT_EQ(recorded.ends.size(), pieces.size());
    std::uint64_t from = 0;
    for (std::size_t line = 0; line < pieces.size(); ++line) {
      EXPECT_EQ(sink.data().substr(from, recorded.ends[line] - from), pieces[line]) << "line " << line;
      from = recorded.ends[line];
    }
  }
}

}  // namespace
}  // namespace code2mark
