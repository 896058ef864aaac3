// The translation pass on style and link names of any length: each name is
// used whole, however long the line.
#include "code2mark/translation_pass.h"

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

TEST(TranslationPassTest, TellsWhereEachInputLineEndsWithoutChangingAByte) {
  const std::string input = "|es~h1. b \n|es~para. c |l |hl1d \n\n";
  // What each input line became, every line feed written as CR LF.
  const std::vector<std::string> pieces = {"\r\n<h1>b  ", "\r\n<p para>c \r\n<li>d  ", " "};
  ExpectLineEnds(input, TextToFile(TranslationPassText(input)), pieces,
                 [](textstream::TextReader& in, textstream::TextWriter& out, LineEnds* ends) {
                   TranslateLines(in, out, ends);
                 });
}

}  // namespace
}  // namespace code2mark
