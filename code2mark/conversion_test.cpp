#include "code2mark/in_memory_run.h"

#include <gtest/gtest.h>

#include <string>

#include "code2mark/case_check.h"

namespace code2mark {
namespace {

class ConversionTable : public testing::TestWithParam<case_table::Case> {};

TEST_P(ConversionTable, WritesTheMarkupText) {
  CheckCase(GetParam(), [](std::string_view file, std::size_t chunk, const std::string& options) {
    return ConvertCodesFile(file, HasOption(options, "all"), chunk);
  });
}

INSTANTIATE_TEST_SUITE_P(Rows, ConversionTable, testing::ValuesIn(CaseRows("code2mark.txt")), RowName);

TEST(ConversionTest, TextInTextOut) {
  // A carriage return before a line feed in the text read is a lone one.
  EXPECT_EQ(ConvertCodesText("|es~para. a\r\nb|ee~para.\n", false),
            "  \n<p para>a\r b</p para>  \n\n");
  EXPECT_EQ(ConvertCodesText("|es~para. a\n|es~para. b\n", true),
            "  \n<p para>a   \n<p para>b   \n\n");
}

TEST(ConversionTest, ALineOfAnyLength) {
  const std::string text(20000, 'x');
  EXPECT_EQ(ConvertCodesText("|es~para. " + text + "|ee~para.", false),
            "  \n<p para>" + text + "</p para>  \n\n");
}

}  // namespace
}  // namespace code2mark
