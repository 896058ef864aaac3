// The translation pass on style and link names of any length: each name is
// used whole, however long the line.
#include "code2mark/translation_pass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_check.h"
#include "in_memory_run.h"
#include "platform/memory_stream.h"

namespace code2mark {
namespace {

CASE_TABLE_TEST(TranslationPassTable, WritesTheTags, "translation_pass.txt",
                case_table::Reading::kWholeAndInChunks, case_table::OnFile(RunTranslationPass));

TEST(TranslationPassTest, NamesOfAnyLengthAreUsedWhole) {
  const std::string name(5000, 'n');
  const std::string input = "|es~" + name + ". a|ee~" + name + "htbe b|" + name + "`c\n";
  const std::string expected = "\n<" + name + ">a<//table>b<|" + name + ">`c \n";
  EXPECT_EQ(TranslationPassText(input), expected);
}

TEST(TranslationPassTest, LinksOnLinesOfAnyLength) {
  const std::string text(20000, 't');
  // Without "|ee~a" the close-mark form is cut ten characters before the end.
  const std::string input = "|es~a \">" + text + "\">" + text + "0123456789\n";
  const std::string expected = "<a href=\"" + text + "\">" + text + "</a> \n";
  EXPECT_EQ(TranslationPassText(input), expected);
}

// Keeps the output offsets the pass tells at each line's end.
struct RecordedEnds final : LineEnds {
  void LineEnded(std::uint64_t written) override { ends.push_back(written); }
  std::vector<std::uint64_t> ends;
};

TEST(TranslationPassTest, TellsWhereEachInputLineEndsWithoutChangingAByte) {
  const std::string input = "|es~h1. b \n|es~para. c |l |hl1d \n\n";
  // What each input line became, every line feed written as CR LF.
  const std::vector<std::string> pieces = {"\r\n<h1>b  ", "\r\n<p para>c \r\n<li>d  ", " "};
  for (const std::size_t chunk : {0, 1, 3}) {
    SCOPED_TRACE(chunk);
    textstream::StringSource source(input, chunk);
    textstream::TextReader reader(source);
    textstream::StringSink sink;
    textstream::TextWriter writer(sink);
    RecordedEnds recorded;
    TranslateLines(reader, writer, &recorded);
    writer.Close();
    EXPECT_EQ(sink.data(), TextToFile(TranslationPassText(input)));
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
