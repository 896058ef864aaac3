// The one rule for the variants of a row's input, and the options of its
// "@" line.
#include "case_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace case_table {
namespace {

std::vector<std::string> VariantNames(const std::string& input) {
  std::vector<std::string> names;
  for (const InputVariant& variant : InputVariants(input)) names.push_back(variant.name);
  return names;
}

TEST(CaseCheckTest, InputVariantsWhereTheBytesWrittenMustNotChange) {
  using Names = std::vector<std::string>;
  const Names all = {"as written", "with CR LF line ends", "without its last line feed"};
  EXPECT_EQ(VariantNames("a\nb\n"), all);
  EXPECT_EQ(InputVariants("a\nb\n")[1].file, "a\r\nb\r\n");
  EXPECT_EQ(InputVariants("a\nb\n")[2].file, "a\nb");
  // A lone CR reads the same before a CR LF as before a LF.
  EXPECT_EQ(VariantNames("a\rb\n"), all);
  // A CR before a line feed would read differently: "\r\r\n" is CR LF.
  EXPECT_EQ(VariantNames("a\r\nb\n"), (Names{"as written", "without its last line feed"}));
  // An empty last line, or one ending in CR, needs its line feed.
  EXPECT_EQ(VariantNames("a\n\n"), (Names{"as written", "with CR LF line ends"}));
  EXPECT_EQ(VariantNames("a\r\n"), Names{"as written"});
  // Without a line feed there is nothing to rewrite.
  EXPECT_EQ(VariantNames("a"), Names{"as written"});
  EXPECT_EQ(VariantNames(""), Names{"as written"});
}

TEST(CaseCheckTest, HasOptionMatchesWholeWords) {
  EXPECT_TRUE(HasOption("all", "all"));
  EXPECT_TRUE(HasOption("join all", "all"));
  EXPECT_FALSE(HasOption("xallx", "all"));
  EXPECT_FALSE(HasOption("", "all"));
}

}  // namespace
}  // namespace case_table
