// Runs a built program as a child process in a folder of its own, with its
// console captured and a time limit that kills a run that hangs.
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace program_runner {

namespace fs = std::filesystem;

namespace {

// Splits on whitespace alone, with no quoting: "emu -q" becomes two words placed ahead of the
// program, and a launcher path with a space in it would be split too. Unset or blank gives no
// words, so the program is started directly.
std::vector<std::string> LauncherWords() {
  std::vector<std::string> words;
  const char* launcher = std::getenv("E2E_LAUNCHER");
  if (launcher == nullptr) return words;
  std::istringstream in(launcher);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Pipes closed on exec, so that runs started at once from several threads
// never hold each other's console open.
bool MakePipe(int fds[2]) {
#ifdef __linux__
  return pipe2(fds, O_CLOEXEC) == 0;
#else
  if (pipe(fds) != 0) return false;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  return true;
#endif
}

// Makes `fd` the child's descriptor `target`, kept open across exec.
void PlaceDescriptor(int fd, int target) {
  // dup2 onto the same number does nothing and would leave close-on-exec set, so the descriptor
  // would vanish at exec; the flag is cleared instead. A copy made by dup2 starts without the
  // flag.
  if (fd == target) {
    fcntl(fd, F_SETFD, 0);
  } else {
    dup2(fd, target);
  }
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
              const RunOptions& options) {
  std::vector<std::string> argv_strings = LauncherWords();
  argv_strings.push_back(program);
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  // These pointers reach into argv_strings, which must not change or go away before execvp has
  // used them.
  std::vector<char*> argv;
  for (auto& s : argv_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int out_pipe[2];
  int err_pipe[2];
  if (!MakePipe(out_pipe) || !MakePipe(err_pipe)) throw std::runtime_error("pipe failed");

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The child leads a process group numbered by its own pid, so kill(-pid) below also reaches
    // what it starts, such as a sleep run by a shell.
    setpgid(0, 0);
    int null_in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    PlaceDescriptor(null_in, 0);
    if (options.stdout_path.empty()) {
      PlaceDescriptor(out_pipe[1], 1);
    } else {
      // Opened before chdir, so a relative stdout_path is resolved against the caller's folder,
      // not working_directory.
      int fd = open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) _exit(126);
      PlaceDescriptor(fd, 1);
    }
    PlaceDescriptor(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) {
      _exit(126);
    }
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output inherited
    // from the test program. The caller sees 127, or 126 for a failed setup step, as an ordinary
    // exit_status.
    _exit(127);
  }
  // While the parent held a write end, its pipe would never report end of file and the loop below
  // would run to the deadline.
  close(out_pipe[1]);
  close(err_pipe[1]);

  RunResult result;
  // One deadline covers both reading the output and waiting for the exit.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.time_limit_seconds);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* targets[2] = {&result.console, &result.errors};
  int open_count = 2;
  char buffer[65536];
  while (open_count > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      result.timed_out = true;
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      break;
    }
    // With 250 ms left poll waits at most 250 ms; with more than a second left it wakes after 1000
    // ms to check the deadline again.
    int ready = poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        targets[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        // poll ignores a negative descriptor, so the other pipe can be read on alone. With
        // stdout_path set, the console pipe ends this way early, leaving console empty.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  for (auto& f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  int status = 0;
  while (true) {
    if (result.timed_out) {
      waitpid(pid, &status, 0);
      break;
    }
    // Closed pipes do not prove that the program has ended, so its exit is polled every 2 ms up to
    // the same deadline. After a kill, the blocking waitpid above reaps it.
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      result.timed_out = true;
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      continue;
    }
    usleep(2000);
  }
  // A run ended by a signal or the time limit keeps the default of -1.
  if (!result.timed_out && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  return result;
}

std::string ProgramPath(const char* env_name, const char* built_path) {
  const char* value = std::getenv(env_name);
  // A variable set to the empty string counts as unset.
  return value != nullptr && *value != '\0' ? value : built_path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  // The link itself is examined, so a dangling symbolic link counts as existing; a status error
  // gives false.
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

ScratchDirectory::ScratchDirectory(const std::string& name) {
  // The process id keeps test programs running at once apart, as in e2e_4711/runner. Within one
  // process, a second live directory of the same name would empty the first.
  fs::path base = fs::temp_directory_path() / ("e2e_" + std::to_string(getpid()));
  fs::path dir = base / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  path_ = dir.string();
}

ScratchDirectory::~ScratchDirectory() {
  // Errors are collected here and ignored, since a destructor must not throw.
  std::error_code error;
  // Restore permissions a test may have taken away, so removal succeeds.
  for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // A folder regains its permissions before the iterator steps into it; nofollow keeps a link's
    // target from being changed.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, error);
  }
  fs::remove_all(path_, error);
  // The folder of this test program's scratch directories goes with the last one.
  fs::remove(fs::path(path_).parent_path(), error);
}

std::vector<std::string> ScratchDirectory::List() const {
  std::vector<std::string> names;
  // Subfolders are listed too but not entered. Iteration order is unspecified, hence the sort,
  // which puts "B" before "a".
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace program_runner
