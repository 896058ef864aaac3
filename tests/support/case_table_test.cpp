// The case-table reader itself: stand-ins, options and the CR LF rewrite.
#include "case_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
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

// The JSON the comparing scripts read: every byte one character, quotes and
// backslashes escaped, control bytes and bytes of 128 and more as \u00XX.
TEST(CaseTableTest, WritesCasesAsJsonByteForByte) {
  Case c;
  c.heading = "a \"quoted\" rule";
  c.options = "all";
  c.line = 7;
  c.input = std::string("<p>\\\0\r\n\xe9\x7f", 9);
  c.expected = "";
  std::ostringstream out;
  WriteCasesAsJson(out, "t.txt", {c});
  EXPECT_EQ(out.str(),
            "{\"table\": \"t.txt\", \"cases\": [\n"
            "  {\"heading\": \"a \\\"quoted\\\" rule\", \"line\": 7, \"options\": \"all\", "
            "\"input\": \"<p>\\\\\\u0000\\u000d\\u000a\\u00e9\\u007f\", \"expected\": \"\"}]}");
}

TEST(CaseTableTest, CrLfRewrite) { EXPECT_EQ(ToCrLf("a\nb\n\n"), "a\r\nb\r\n\r\n"); }

}  // namespace
}  // namespace case_table
