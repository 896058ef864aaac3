// The case-table reader itself: stand-ins, options and the CR LF rewrite.
#include "case_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace case_table {
namespace {

TEST(CaseTableTest, ReadsCasesWithStandInsAndOptions) {
  std::string path = ::testing::TempDir() + "case_table_test.txt";
  std::ofstream(path, std::ios::binary) << "# a comment\n"
                                           "\n"
                                           "## first rule\n"
                                           "@ all join\n"
                                           "a\\sb\\r\n"
                                           "no line feed\\\n"
                                           "----\n"
                                           "\\x41\\0\\\\\n"
                                           "====\n"
                                           "\n"
                                           "## empty both\n"
                                           "----\n"
                                           "\\\n"
                                           "====\n";
  auto cases = ReadCaseTable(path);
  std::remove(path.c_str());
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(cases[0].heading, "first rule");
  EXPECT_EQ(cases[0].options, "all join");
  EXPECT_EQ(cases[0].line, 3);
  EXPECT_EQ(cases[0].input, "a b\r\nno line feed");
  EXPECT_EQ(cases[0].expected, std::string("A\0\\\n", 4));
  EXPECT_EQ(cases[1].input, "");
  EXPECT_EQ(cases[1].expected, "");
}

TEST(CaseTableTest, CrLfRewrite) { EXPECT_EQ(ToCrLf("a\nb\n\n"), "a\r\nb\r\n\r\n"); }

}  // namespace
}  // namespace case_table
