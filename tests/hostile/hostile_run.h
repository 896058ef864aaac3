// Shared frame of the hostile-environment tests: each test gets a scratch
// folder, runs a built converter there and compares a snapshot of the folder
// before and after, so every file a run created, changed or removed is seen.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "directory_snapshot.h"
#include "program_runner.h"

namespace hostile {

inline std::string Mark2code() {
  return program_runner::ProgramPath("MARK2CODE_PROGRAM", MARK2CODE_BUILT_PATH);
}
inline std::string Code2mark() {
  return program_runner::ProgramPath("CODE2MARK_PROGRAM", CODE2MARK_BUILT_PATH);
}

// Under a launcher (a build for another platform) links, FIFOs, devices and
// other users do not apply.
inline bool PosixOnlySkipped() { return std::getenv("E2E_LAUNCHER") != nullptr; }

// A run as a user that file permissions apply to: the test's own user when it
// is not root, else "nobody" through setpriv. Empty when no such user can run
// the program here.
inline std::vector<std::string> UnprivilegedCommand(const std::string& program) {
  if (geteuid() != 0) return {program};
  if (access("/usr/bin/setpriv", X_OK) != 0) return {};
  std::vector<std::string> command = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup",
                                      "--clear-groups", program};
  // The build tree may lie where nobody cannot reach it.
  auto probe = program_runner::RunProgram(command[0], {command.begin() + 1, command.end()});
  if (probe.exit_status == 126 || probe.exit_status == 127 || probe.exit_status == -1) return {};
  return command;
}

inline program_runner::RunResult RunCommand(const std::vector<std::string>& command,
                                            std::vector<std::string> args,
                                            const std::string& cwd) {
  std::vector<std::string> all(command.begin() + 1, command.end());
  all.insert(all.end(), args.begin(), args.end());
  return program_runner::RunProgram(command[0], all, {cwd, "", 60});
}

// Console text as the programs write it: every line feed as CR LF.
inline std::string Console(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The folder of one test, named after it.
class HostileTest : public ::testing::Test {
 protected:
  HostileTest()
      : dir_(std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
             "." + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  std::string Path(const std::string& name) const { return dir_ / name; }
  void Write(const std::string& name, const std::string& bytes) const {
    program_runner::WriteFile(Path(name), bytes);
  }
  std::string Read(const std::string& name) const { return program_runner::ReadFile(Path(name)); }
  program_runner::Snapshot Snap() const { return program_runner::TakeSnapshot(dir_.path()); }
  std::string ChangesSince(const program_runner::Snapshot& before) const {
    return program_runner::DescribeChanges(before, Snap());
  }
  program_runner::RunResult Run(const std::string& program, const std::vector<std::string>& args,
                                const std::string& stdout_path = "") const {
    return program_runner::RunProgram(program, args, {dir_.path(), stdout_path, 60});
  }

  program_runner::ScratchDirectory dir_;
};

}  // namespace hostile
