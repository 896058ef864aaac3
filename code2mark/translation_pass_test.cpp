#include "code2mark/translation_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "code2mark/case_check.h"
#include "code2mark/in_memory_run.h"

namespace code2mark {
namespace {

class TranslationPassTable : public testing::TestWithParam<case_table::Case> {};

TEST_P(TranslationPassTable, WritesTheTags) {
  CheckCase(GetParam(), [](std::string_view file, std::size_t chunk, const std::string&) {
    return RunPassOnFile(RunTranslationPass, file, chunk);
  });
}

INSTANTIATE_TEST_SUITE_P(Rows, TranslationPassTable, testing::ValuesIn(CaseRows("translation_pass.txt")),
                         RowName);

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

}  // namespace
}  // namespace code2mark
