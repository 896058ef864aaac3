// Shared frame of the hostile-environment tests: each test gets a scratch
// folder, runs a built converter there and compares a snapshot of the folder
// before and after, so every file a run created, changed or removed is seen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "another_user.h"
#include "case_table.h"
#include "directory_snapshot.h"
#include "program_host.h"
#include "program_runner.h"

namespace hostile {

using case_table::ToCrLf;
using program_runner::AsAnotherUser;
using program_runner::HostNeed;
using program_runner::RunCommand;

inline std::string Mark2code() {
  return program_runner::ProgramPath("MARK2CODE_PROGRAM", MARK2CODE_BUILT_PATH);
}
inline std::string Code2mark() {
  return program_runner::ProgramPath("CODE2MARK_PROGRAM", CODE2MARK_BUILT_PATH);
}

// The version lines the programs write first on the console.
inline const std::string kMark2codeVersion = ToCrLf("mark2code version 2.0\n");
inline const std::string kCode2markVersion = ToCrLf("code2mark version 2.0\n");

// True if `errors` is the one line `prefix`, a reason of the system's own
// (its words differ from one system to another), and a line feed.
inline ::testing::AssertionResult IsReasonLine(const std::string& errors, const std::string& prefix) {
  const bool ok = errors.compare(0, prefix.size(), prefix) == 0 && errors.size() > prefix.size() + 1 &&
                  errors.back() == '\n' && errors.find('\n') == errors.size() - 1 &&
                  errors.find('\r') == std::string::npos;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "standard error " << ::testing::PrintToString(errors)
                                       << " is not one line " << prefix << "REASON";
}

// A name for a test's folder from its suite and name; a table's rows have
// "/" in theirs, which would make nested folders.
inline std::string CurrentTestFolderName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/') c = '.';
  }
  return name;
}

// The folder of one test, named after it.
class HostileTest : public ::testing::Test {
 protected:
  HostileTest() : dir_(CurrentTestFolderName()) {}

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

// The same frame for a table of cases, one row a test.
template <typename Row>
class HostileTableTest : public HostileTest, public ::testing::WithParamInterface<Row> {};

// Names each row of a table in test listings after its `name`.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

}  // namespace hostile
