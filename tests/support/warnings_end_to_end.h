// The warnings a built program tells on standard error, checked end to end
// the same way for both programs: every row of its table of warnings, the
// input named as it was given, and no warning from a run that fails.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "case_table.h"
#include "program_host.h"
#include "program_runner.h"

namespace warnings_end_to_end {

// A built program as its warnings are checked.
struct Program {
  std::string name;     // leads each of its lines on standard error
  std::string path;     // the program to run
  std::string version;  // its console's version line, CR LF included
  std::string output;   // the name of the output file it is given
};

inline program_runner::RunResult RunIn(const Program& program, const program_runner::ScratchDirectory& dir,
                                       const std::vector<std::string>& args) {
  return program_runner::RunProgram(program.path, args, {dir.path(), "", 60});
}

// What a completed run tells on standard error, from the table of cases
// tests/cases/TABLE: each row's input as "in.txt" gives the row's standard
// error byte for byte (the same from the Windows build under Wine), status 0,
// the version line alone on standard output, and leaves the input and the
// output only.
inline void CheckWarningsTable(const Program& program, const std::string& table) {
  for (const case_table::Case& c : case_table::ReadCaseTable(std::string(CASES_DIR) + "/" + table)) {
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + ": " + c.heading);
    program_runner::ScratchDirectory dir("warnings");
    program_runner::WriteFile(dir / "in.txt", c.input);
    program_runner::RunResult r = RunIn(program, dir, {"in.txt", program.output});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.console, program.version);
    EXPECT_EQ(r.errors, c.expected) << case_table::DescribeDifference(c.expected, r.errors);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"in.txt", program.output}));
  }
}

// The input is named as it was given: `input` (raw bytes) as "in_name" in
// the folder "my book", given as "./my book/in_name", tells exactly
// `warning_line`. Run again onto a full disk, it fails and tells only the
// reason of the failure, no warning.
inline void CheckInputAsGivenAndNoneAfterAFailure(const Program& program, const std::string& in_name,
                                                  const std::string& input,
                                                  const std::string& warning_line) {
  program_runner::ScratchDirectory dir("warnings_name");
  std::filesystem::create_directory(dir / "my book");
  program_runner::WriteFile(dir / ("my book/" + in_name), input);
  const std::string given = "./my book/" + in_name;
  program_runner::RunResult r = RunIn(program, dir, {given, program.output});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.errors, warning_line);
  SKIP_UNLESS_PROGRAM_SEES(program_runner::HostNeed::kLinuxFiles, "/dev/full");
  program_runner::RunResult failed = RunIn(program, dir, {given, "/dev/full"});
  EXPECT_EQ(failed.exit_status, 1);
  // Only the reason of the failure, no warning.
  EXPECT_EQ(failed.errors.find("warning"), std::string::npos) << failed.errors;
  EXPECT_EQ(failed.errors.rfind(program.name + ": cannot write '/dev/full': ", 0), 0u) << failed.errors;
}

}  // namespace warnings_end_to_end
