#include "code2mark/join_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "code2mark/case_check.h"
#include "code2mark/in_memory_run.h"

namespace code2mark {
namespace {

class JoinPassTable : public testing::TestWithParam<case_table::Case> {};

TEST_P(JoinPassTable, WritesTheJoinedLines) {
  CheckCase(GetParam(), [](std::string_view file, std::size_t chunk, const std::string&) {
    return RunPassOnFile([](textstream::TextReader& in, textstream::TextWriter& out) { RunJoinPass(in, out); },
                         file, chunk);
  });
}

INSTANTIATE_TEST_SUITE_P(Rows, JoinPassTable, testing::ValuesIn(CaseRows("join_pass.txt")), RowName);

TEST(JoinPassTest, LinesOfAnyLengthFollowTheSameRules) {
  const std::string text(20000, 'x');
  const std::string input = text + "|es~h1. a.\xE9zb |l\n" + text + "|l |es~hl1. c\n";
  const std::string expected = text + " \n|es~h1. a_b  " + text + "\n|l |es~hl1. c \n\n";
  EXPECT_EQ(JoinPassText(input), expected);
}

}  // namespace
}  // namespace code2mark
