// code2mark's command line: the help request is read off the last argument,
// and "all" in the third selects the mode that keeps every leading tag.
#include "code2mark/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace code2mark {
namespace {

using Action = CommandLine::Action;

// The parser tests the last element for "?" before it counts the arguments, so a "?" there wins
// even when both file names are given.
TEST(CommandLineTest, HelpTestLooksAtTheLastArgumentOnly) {
  struct Row {
    std::vector<std::string> args;
    Action action;
  };
  // In the row with "?" second, the last element is "out", so the run converts with "?" as its
  // input name and "in" as its output. The empty list checks that the parser tests for emptiness
  // before it calls back().
  const Row rows[] = {
      {{"code2mark", "?"}, Action::kHelp},
      {{"code2mark", "in", "out", "x?y"}, Action::kHelp},
      {{"code2mark", "??"}, Action::kQuietHelp},
      {{"code2mark", "in", "out", "all", "a??"}, Action::kQuietHelp},
      {{"code2mark?"}, Action::kHelp},
      {{"code2mark", "?", "in", "out"}, Action::kConvert},
      {{"code2mark"}, Action::kMissingOutput},
      {{}, Action::kMissingOutput},
      {{"code2mark", "in"}, Action::kMissingOutput},
      {{"code2mark", "in", "out"}, Action::kConvert},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ParseCommandLine(row.args).action, row.action) << testing::PrintToString(row.args);
  }
}

TEST(CommandLineTest, AllInTheThirdArgumentSelectsAllMarkupMode) {
  struct Row {
    std::vector<std::string> args;
    bool all_markup;
  };
  // The third argument is args[3], after the program's name. The search is a case-sensitive
  // substring match, so "xallx" selects the mode and "ALL" does not; in the last row "all" is
  // args[4], which is not searched.
  const Row rows[] = {
      {{"code2mark", "in", "out"}, false},
      {{"code2mark", "in", "out", "all"}, true},
      {{"code2mark", "in", "out", "xallx"}, true},
      {{"code2mark", "in", "out", "ALL"}, false},
      {{"code2mark", "in", "out", "x", "all"}, false},
  };
  for (const Row& row : rows) {
    CommandLine request = ParseCommandLine(row.args);
    EXPECT_EQ(request.action, Action::kConvert);
    EXPECT_EQ(request.all_markup, row.all_markup) << testing::PrintToString(row.args);
    // Holds for every row because each starts with the same two names; a new row must too.
    EXPECT_EQ(request.input, "in");
    EXPECT_EQ(request.output, "out");
  }
}

}  // namespace
}  // namespace code2mark
