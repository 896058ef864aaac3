// mark2code's command line: a listing is asked for by the last argument
// alone, and the first two arguments name the files.
#include "mark2code/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mark2code {
namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, ListingTestLooksAtTheLastArgumentOnly) {
  struct Row {
    std::vector<std::string> args;
    Action action;
  };
  const Row rows[] = {
      {{"mark2code", "?"}, Action::kListing},
      {{"mark2code", "in", "out", "x?y"}, Action::kListing},
      {{"mark2code", "??"}, Action::kListing},
      {{"mark2code", "???"}, Action::kListing},
      {{"mark2code", "in", "out", "a??"}, Action::kListing},
      {{"mark2code?"}, Action::kListing},
      {{"mark2code", "?", "in", "out"}, Action::kConvert},
      {{"mark2code"}, Action::kMissingOutput},
      {{}, Action::kMissingOutput},
      {{"mark2code", "in"}, Action::kMissingOutput},
  };
  for (const Row& row : rows) {
    CommandLine request = ParseCommandLine(row.args);
    EXPECT_EQ(request.action, row.action) << testing::PrintToString(row.args);
    if (request.action == Action::kListing) {
      EXPECT_EQ(request.listing, row.args.back());
    }
  }
}

TEST(CommandLineTest, TheFirstTwoArgumentsNameTheFiles) {
  CommandLine request = ParseCommandLine({"mark2code", "in", "out", "more"});
  EXPECT_EQ(request.action, Action::kConvert);
  EXPECT_EQ(request.input, "in");
  EXPECT_EQ(request.output, "out");
}

}  // namespace
}  // namespace mark2code
