// Runs a program as a user that file permissions apply to, so a test can show
// what happens to a file or folder its user may not read or write (the
// superuser may do both). When the tests run as root that user is "nobody".
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_runner.h"

namespace program_runner {

// "nobody" and "nogroup": the user and group a test run as root switches to.
constexpr uid_t kAnotherUserId = 65534;
constexpr gid_t kAnotherGroupId = 65534;

// Runs `command` (a program and the words before the arguments) with `args`.
inline RunResult RunCommand(const std::vector<std::string>& command, const std::vector<std::string>& args,
                            const RunOptions& options) {
  std::vector<std::string> all(command.begin() + 1, command.end());
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(command[0], all, options);
}

// The command that runs `program` as a user file permissions apply to: the
// test's own user when it is not root, else nobody through setpriv. Where
// nobody cannot reach the build tree, a copy of the program in
// `reachable_folder` (when given) is run instead. Empty when no such user can
// run the program here.
inline std::vector<std::string> AsAnotherUser(const std::string& program,
                                              const std::string& reachable_folder = "") {
  if (geteuid() != 0) return {program};
  const std::string setpriv = "/usr/bin/setpriv";
  if (access(setpriv.c_str(), X_OK) != 0) return {};
  auto command_for = [&](const std::string& path) {
    return std::vector<std::string>{setpriv, "--reuid=" + std::to_string(kAnotherUserId),
                                    "--regid=" + std::to_string(kAnotherGroupId), "--clear-groups", path};
  };
  // A run without arguments opens no file: it only shows the program starts.
  auto starts = [](const std::vector<std::string>& command) {
    RunResult probe = RunCommand(command, {}, {});
    return probe.exit_status != 126 && probe.exit_status != 127 && probe.exit_status != -1;
  };
  std::vector<std::string> command = command_for(program);
  if (starts(command)) return command;
  if (reachable_folder.empty()) return {};
  namespace fs = std::filesystem;
  const fs::path copy = fs::path(reachable_folder) / fs::path(program).filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  command = command_for(copy.string());
  return starts(command) ? command : std::vector<std::string>{};
}

}  // namespace program_runner
