// Runs a built program as a child process for the end-to-end tests: in a
// chosen working directory, with standard input empty, standard output
// captured (or sent to a named file such as /dev/full), and a time limit that
// kills a run that hangs.
#pragma once

#include <string>
#include <vector>

namespace program_runner {

struct RunResult {
  int exit_status = -1;     // -1 if the program did not exit normally
  bool timed_out = false;
  std::string console;      // the raw bytes of standard output
  std::string errors;       // the raw bytes of standard error
};

struct RunOptions {
  std::string working_directory;  // empty: the test's own
  std::string stdout_path;        // empty: capture into RunResult::console
  int time_limit_seconds = 60;
};

// Runs `program` with `args` (argv[1] on). Programs run through the launcher
// named by the environment variable E2E_LAUNCHER when it is set (for example
// an emulator for a build of another platform).
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
              const RunOptions& options = {});

// The program to test: the path in the environment variable `env_name` when
// it is set (a build for another platform), else the one this build made.
std::string ProgramPath(const char* env_name, const char* built_path);

// Helpers for fixture files.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// A fresh, empty directory for one test, removed by the destructor.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names of the files in the directory, sorted.
  std::vector<std::string> List() const;

 private:
  std::string path_;
};

}  // namespace program_runner
