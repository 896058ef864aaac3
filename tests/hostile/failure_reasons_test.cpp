// The line for people on standard error that goes with each kind of failure:
// the program's name, what could not be done to which file (as given), and
// the system's own reason; after "Null output file name." the usage.
#include <string>
#include <vector>

#include "hostile_run.h"

namespace hostile {
namespace {

using FailureReasonTest = HostileTest;

TEST_F(FailureReasonTest, EachFailureGivesItsReasonOnStandardError) {
  Write("in.txt", "<h1>Title\r\n");
  Write("in.bru", "|es~h1. Title|ee~h1.\r\n");
  struct Row {
    std::string program;
    std::vector<std::string> args;
    std::string console;
    std::string reason;  // the line up to the system's reason
  } rows[] = {
      {Mark2code(), {"missing.txt", "out.bru"}, "\nCannot open input bts file: missing.txt\n",
       "mark2code: cannot open 'missing.txt': "},
      {Code2mark(), {"missing.bru", "out.txt"}, "\nCannot open input bru file: missing.bru\n",
       "code2mark: cannot open 'missing.bru': "},
      {Mark2code(), {"in.txt", "no/such/out.bru"}, "\nCannot open temp output file: no/such/out.bru\n",
       "mark2code: cannot create 'no/such/out.bru': "},
      {Code2mark(), {"in.bru", "no/such/out.txt"},
       "code2mark version 2.0\n\nCannot open output file: no/such/out.txt\n",
       "code2mark: cannot create 'no/such/out.txt': "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program + " " + row.args[0] + " " + row.args[1]);
    auto r = Run(row.program, row.args);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.console, ToCrLf(row.console));
    EXPECT_TRUE(IsReasonLine(r.errors, row.reason));
  }
}

TEST_F(FailureReasonTest, AFullDiskIsNamedAsSuch) {
  SKIP_UNLESS_PROGRAM_SEES(program_runner::HostNeed::kLinuxFiles, "/dev/full");
  Write("in.txt", "<h1>Title\r\n");
  auto r = Run(Mark2code(), {"in.txt", "/dev/full"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_TRUE(IsReasonLine(r.errors, "mark2code: cannot write '/dev/full': "));
  // The Linux build in the system's own words; the Windows build in its own.
  if (std::getenv("E2E_LAUNCHER") == nullptr) {
    EXPECT_EQ(r.errors, "mark2code: cannot write '/dev/full': No space left on device\n");
  }
}

TEST_F(FailureReasonTest, AMissingOutputNameGivesTheUsage) {
  for (const auto& [program, usage] :
       std::vector<std::pair<std::string, std::string>>{
           {Mark2code(),
            "mark2code: usage: mark2code MARKUP-FILE CODED-FILE, or mark2code '?' to list the tag "
            "table ('?\?' as rows of an HTML table)\n"},
           {Code2mark(),
            "code2mark: usage: code2mark CODED-FILE MARKUP-FILE [all], or code2mark '?' for the "
            "help line\n"}}) {
    auto r = Run(program, {"in.txt"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.console, ToCrLf("\nNull output file name.\n"));
    EXPECT_EQ(r.errors, usage);
  }
}

// A run that goes well says nothing on standard error.
TEST_F(FailureReasonTest, ACompletedRunIsSilentOnStandardError) {
  Write("in.txt", "<h1>Title\r\nbody\r\n");
  auto m = Run(Mark2code(), {"in.txt", "out.bru"});
  EXPECT_EQ(m.exit_status, 0);
  EXPECT_EQ(m.errors, "");
  auto c = Run(Code2mark(), {"out.bru", "back.txt"});
  EXPECT_EQ(c.exit_status, 0);
  EXPECT_EQ(c.errors, "");
}

}  // namespace
}  // namespace hostile
