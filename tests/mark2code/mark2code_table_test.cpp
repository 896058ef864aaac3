// Every row of the table of line conversions, through the built mark2code:
// the row's input as the input file, in each of its variants, gives the
// row's coded text as the output file, the version line and exit status 0.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "case_check.h"
#include "program_runner.h"

namespace {

using program_runner::ReadFile;
using program_runner::RunResult;
using program_runner::ScratchDirectory;
using program_runner::WriteFile;

std::string ConvertWithProgram(std::string_view file) {
  ScratchDirectory dir("table");
  WriteFile(dir / "in.txt", std::string(file));
  const RunResult r =
      program_runner::RunProgram(program_runner::ProgramPath("MARK2CODE_PROGRAM", MARK2CODE_BUILT_PATH),
                                 {"in.txt", "out.bru"}, {dir.path(), "", 60});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.console, "mark2code version 2.0\r\n");
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"in.txt", "out.bru"}));
  return program_runner::FileExists(dir / "out.bru") ? ReadFile(dir / "out.bru") : "";
}

CASE_TABLE_TEST(Mark2codeTable, ConvertsTheFile, "mark2code.txt", case_table::Reading::kWholeOnly,
                [](std::string_view file, std::size_t, const std::string&) { return ConvertWithProgram(file); });

}  // namespace
