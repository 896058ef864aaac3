// The whole chain of code2mark's three passes in memory: text in, text out,
// a line of any length, and random documents built from code fragments.
#include "in_memory_run.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "case_check.h"

namespace code2mark {
namespace {

CASE_TABLE_TEST(ConversionTable, WritesTheMarkupText, "code2mark.txt", case_table::Reading::kWholeAndInChunks,
                [](std::string_view file, std::size_t chunk, const std::string& options) {
                  return ConvertCodesFile(file, case_table::HasOption(options, "all"), chunk);
                });

// Read ahead and written behind, in blocks of a few bytes when read in chunks.
CASE_TABLE_TEST(OverlappedConversionTable, WritesTheMarkupText, "code2mark.txt",
                case_table::Reading::kWholeAndInChunks,
                [](std::string_view file, std::size_t chunk, const std::string& options) {
                  return ConvertCodesFile(file, case_table::HasOption(options, "all"), chunk,
                                          chunk == 0 ? textstream::TextReader::kBlockSize : 3,
                                          /*overlapped=*/true);
                });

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

namespace code2mark {
namespace {

// Documents made of random code fragments and bytes: whatever they hold,
// the output is the same however the input is handed over, holds no zero
// byte, and does not depend on a final line feed or on CR LF line ends.
TEST(ConversionTest, RandomDocumentsOfCodeFragments) {
  const std::string fragments[] = {
      "|es~a ", "|es~a`", "|ee~a", "\"<", "\">", "4", " ", "x", "|es~", "|ee~", "|", "|hl", "|hl1 ",
      "|htbs", "|htbe", "|>", "|fr", "|fr ", "|l", "|l |hl2", "|l |es~hl1.", "|es~hl1.", ".", "\xE9",
      "\n", "\r\n", "\r", "\x1A", std::string(1, '\0'), "|es~para. ", "|ee~para.", "|es~compinli",
      "<", ">", "|<", "|'", "|-", "abcdefghij", "|es~htbe. ", "`"};
  std::mt19937 random(7);
  for (int document = 0; document < 3000; ++document) {
    std::string input;
    for (int n = random() % 40; n > 0; --n) {
      input += fragments[random() % std::size(fragments)];
      if (random() % 10 == 0) input += static_cast<char>(random() % 256);
    }
    const bool all_markup = random() % 2 == 0;
    const std::string output = ConvertCodesFile(input, all_markup);
    ASSERT_EQ(ConvertCodesFile(input, all_markup, 3), output) << testing::PrintToString(input);
    ASSERT_EQ(ConvertCodesFile(input, all_markup, 2, 5, /*overlapped=*/true), output)
        << "overlapped: " << testing::PrintToString(input);
    ASSERT_EQ(output.find('\0'), std::string::npos) << testing::PrintToString(input);
    // Without the last line feed, and with CR LF line ends, where the table
    // rows demand the same.
    for (const case_table::InputVariant& variant : case_table::InputVariants(input)) {
      ASSERT_EQ(ConvertCodesFile(variant.file, all_markup), output)
          << variant.name << ": " << testing::PrintToString(input);
    }
  }
}

}  // namespace
}  // namespace code2mark
