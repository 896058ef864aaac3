// The collapsing pass on leading tags longer than any table row: a repeated
// tag is dropped and a new one kept whatever their length.
#include "code2mark/collapsing_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "case_check.h"
#include "in_memory_run.h"

namespace code2mark {
namespace {

CASE_TABLE_TEST(CollapsingPassTable, DropsRepeatedLeadingTags, "collapsing_pass.txt",
                case_table::Reading::kWholeAndInChunks,
                [](std::string_view file, std::size_t chunk, const std::string& options) {
                  const bool all_markup = case_table::HasOption(options, "all");
                  return case_table::OnFile(
                      [all_markup](textstream::TextReader& in, textstream::TextWriter& out) {
                        RunCollapsingPass(in, out, all_markup);
                      })(file, chunk, options);
                });

TEST(CollapsingPassTest, LeadingTagsOfAnyLengthAreComparedWhole) {
  const std::string tag = "<" + std::string(300, 't') + ">";
  const std::string longer = "<" + std::string(300, 't') + "u>";
  const std::string input = tag + "a\n" + tag + "b\n" + longer + "c\n" + longer + "d\n" + tag + "e\n";
  const std::string expected = tag + "a\nb\n" + longer + "c\nd\n" + tag + "e\n\n";
  EXPECT_EQ(CollapsingPassText(input, false), expected);
}

}  // namespace
}  // namespace code2mark
