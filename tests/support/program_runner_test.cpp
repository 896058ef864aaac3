// The child-process runner: console, status and folder captured, and a run
// that hangs is killed at its time limit.
#include "program_runner.h"

#include <gtest/gtest.h>

namespace program_runner {
namespace {

TEST(ProgramRunnerTest, CapturesConsoleStatusAndWorkingDirectory) {
  ScratchDirectory dir("runner");
  auto r = RunProgram("/bin/sh", {"-c", "pwd; echo err >&2; exit 3"}, {dir.path(), "", 10});
  EXPECT_EQ(r.exit_status, 3);
  EXPECT_EQ(r.console, dir.path() + "\n");
  EXPECT_EQ(r.errors, "err\n");
  EXPECT_FALSE(r.timed_out);
}

TEST(ProgramRunnerTest, KillsARunThatHangs) {
  auto r = RunProgram("/bin/sh", {"-c", "sleep 30"}, {"", "", 1});
  EXPECT_TRUE(r.timed_out);
  EXPECT_EQ(r.exit_status, -1);
}

}  // namespace
}  // namespace program_runner
