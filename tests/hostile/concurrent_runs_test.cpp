// code2mark runs started at once. Runs in one folder share the temp files
// "zq67.txt" and "zq69.txt", so they must take turns and each give exactly the
// output it gives alone; runs in different folders must not wait for each other.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostile_run.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 16;
constexpr int kBursts = 8;

using ConcurrentRunTest = HostileTest;

// A different coded document for every run: its own words, its own length,
// so that a run that read or removed another run's temp file shows.
std::string CodedInput(int n) {
  std::string text;
  for (int line = 0; line < 200 + 150 * n; ++line) {
    text += "|es~para. run " + std::to_string(n) + " line " + std::to_string(line) + "\r\n";
    if (line % 7 == 0) text += "|es~h1. heading " + std::to_string(line) + "|ee~h1.\r\n";
    if (line % 11 == 0) text += "|l |hl2item|htbs;r:0:0:b:n:a|>cell|htbe\r\n";
  }
  return text;
}

std::string InName(int n) { return "in" + std::to_string(n) + ".bru"; }
std::string OutName(int n) { return "out" + std::to_string(n) + ".txt"; }

// The output of every input when it runs alone.
std::vector<std::string> OutputsAlone(const std::string& folder) {
  fs::create_directory(folder);
  std::vector<std::string> outputs;
  for (int n = 0; n < kRuns; ++n) {
    program_runner::WriteFile(folder + "/" + InName(n), CodedInput(n));
    auto r = program_runner::RunProgram(Code2mark(), {InName(n), OutName(n)}, {folder, "", 60});
    EXPECT_EQ(r.exit_status, 0);
    outputs.push_back(program_runner::ReadFile(folder + "/" + OutName(n)));
  }
  return outputs;
}

// Starts one run a thread, all at once, and waits for all of them. The
// command is the program, or the program run as another user.
std::vector<program_runner::RunResult> RunAllAtOnce(const std::vector<std::string>& folders,
                                                    const std::vector<std::vector<std::string>>& args,
                                                    const std::vector<std::string>& command = {
                                                        Code2mark()}) {
  std::vector<program_runner::RunResult> results(args.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < args.size(); ++i) {
    threads.emplace_back([&, i] { results[i] = RunCommand(command, args[i], {folders[i], "", 60}); });
  }
  for (auto& t : threads) t.join();
  return results;
}

TEST_F(ConcurrentRunTest, RunsInOneFolderEachGiveTheirOutputAlone) {
  const auto alone = OutputsAlone(Path("alone"));
  const std::string folder = Path("together");
  fs::create_directory(folder);
  std::vector<std::vector<std::string>> args;
  for (int n = 0; n < kRuns; ++n) {
    program_runner::WriteFile(folder + "/" + InName(n), CodedInput(n));
    args.push_back({InName(n), OutName(n)});
  }
  const auto inputs_only = program_runner::TakeSnapshot(folder);
  // The outputs each burst adds, in the snapshot's order (out0, out1, out10 ...).
  std::string added;
  std::vector<std::string> names;
  for (int n = 0; n < kRuns; ++n) names.push_back(OutName(n));
  std::sort(names.begin(), names.end());
  for (const auto& name : names) added += "+ " + name + "\n";

  for (int burst = 0; burst < kBursts; ++burst) {
    auto results = RunAllAtOnce(std::vector<std::string>(kRuns, folder), args);
    for (int n = 0; n < kRuns; ++n) {
      SCOPED_TRACE("burst " + std::to_string(burst) + ", run " + std::to_string(n));
      EXPECT_EQ(results[n].exit_status, 0);
      EXPECT_EQ(results[n].console, kCode2markVersion);
      EXPECT_TRUE(program_runner::ReadFile(folder + "/" + OutName(n)) == alone[n])
          << "output differs from the run alone";
    }
    // Nothing left but the outputs: no temp file, nothing else.
    ASSERT_EQ(program_runner::DescribeChanges(inputs_only, program_runner::TakeSnapshot(folder)), added);
    for (int n = 0; n < kRuns; ++n) fs::remove(folder + "/" + OutName(n));
  }
}

// A folder that the runs may write in but not read, such as a shared drop
// folder of mode 1733 that root owns: no lock can be taken on the folder
// itself there, and runs that went on unlocked gave each other's documents
// with status 0. They must take turns there too.
TEST_F(ConcurrentRunTest, RunsInAFolderTheyMayWriteButNotReadTakeTurns) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "folder modes and other users");
  auto command = AsAnotherUser(Code2mark());
  if (command.empty()) GTEST_SKIP() << "running as root and no other user can run the program here";
  const auto alone = OutputsAlone(Path("alone"));
  const std::string folder = Path("drop");
  fs::create_directory(folder);
  std::vector<std::vector<std::string>> args;
  for (int n = 0; n < kRuns; ++n) {
    program_runner::WriteFile(folder + "/" + InName(n), CodedInput(n));
    fs::permissions(folder + "/" + InName(n), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
    args.push_back({InName(n), OutName(n)});
  }
  // Root's folder with the sticky bit, written and searched by the others;
  // run as the test's own user, a folder its owner cannot read either.
  const fs::perms mode = geteuid() == 0 ? fs::perms::owner_all | fs::perms::group_write |
                                              fs::perms::group_exec | fs::perms::others_write |
                                              fs::perms::others_exec | fs::perms::sticky_bit
                                        : fs::perms::owner_write | fs::perms::owner_exec |
                                              fs::perms::group_write | fs::perms::group_exec |
                                              fs::perms::others_write | fs::perms::others_exec;
  fs::permissions(folder, mode);
  for (int burst = 0; burst < 3; ++burst) {
    auto results = RunAllAtOnce(std::vector<std::string>(kRuns, folder), args, command);
    for (int n = 0; n < kRuns; ++n) {
      SCOPED_TRACE("burst " + std::to_string(burst) + ", run " + std::to_string(n));
      EXPECT_EQ(results[n].exit_status, 0);
      EXPECT_EQ(results[n].console, kCode2markVersion);
      EXPECT_TRUE(program_runner::ReadFile(folder + "/" + OutName(n)) == alone[n])
          << "output differs from the run alone";
      fs::remove(folder + "/" + OutName(n));
    }
    EXPECT_FALSE(program_runner::FileExists(folder + "/zq67.txt"));
    EXPECT_FALSE(program_runner::FileExists(folder + "/zq69.txt"));
  }
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(ConcurrentRunTest, RunsInSeparateFoldersEachGiveTheirOutputAlone) {
  const auto alone = OutputsAlone(Path("alone"));
  std::vector<std::string> folders;
  std::vector<std::vector<std::string>> args;
  for (int n = 0; n < kRuns; ++n) {
    folders.push_back(Path("folder" + std::to_string(n)));
    fs::create_directory(folders.back());
    program_runner::WriteFile(folders.back() + "/in.bru", CodedInput(n));
    args.push_back({"in.bru", "out.txt"});
  }
  for (int burst = 0; burst < kBursts; ++burst) {
    auto results = RunAllAtOnce(folders, args);
    for (int n = 0; n < kRuns; ++n) {
      SCOPED_TRACE("burst " + std::to_string(burst) + ", folder " + std::to_string(n));
      EXPECT_EQ(results[n].exit_status, 0);
      EXPECT_TRUE(program_runner::ReadFile(folders[n] + "/out.txt") == alone[n]);
      EXPECT_EQ(program_runner::FileExists(folders[n] + "/zq67.txt"), false);
      EXPECT_EQ(program_runner::FileExists(folders[n] + "/zq69.txt"), false);
    }
  }
}

// Holds a run inside its joining pass: its input is a FIFO that the test
// writes half of and keeps open.
class HeldRun {
 public:
  HeldRun(const std::string& folder, std::string input)
      : folder_(folder), input_(std::move(input)) {
    // A run that was killed must fail the test, not end it through SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    fifo_ = folder + "/in.bru";
    mkfifo(fifo_.c_str(), 0600);
    thread_ = std::thread([this] {
      result_ = program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {folder_, "", 60});
    });
  }
  ~HeldRun() {
    Release();
    if (thread_.joinable()) thread_.join();
  }

  // Opens the FIFO once the run has opened it and writes the first half.
  bool Start(std::chrono::steady_clock::time_point deadline) {
    while (fd_ < 0 && std::chrono::steady_clock::now() < deadline) {
      fd_ = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd_ < 0) return false;
    fcntl(fd_, F_SETFL, 0);
    return WriteAll(input_.substr(0, input_.size() / 2));
  }
  // Writes the rest and ends the input.
  void Release() {
    if (fd_ < 0) return;
    WriteAll(input_.substr(input_.size() / 2));
    close(fd_);
    fd_ = -1;
  }
  const program_runner::RunResult& Finish() {
    Release();
    thread_.join();
    return result_;
  }

 private:
  bool WriteAll(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      ssize_t put = write(fd_, bytes.data() + at, bytes.size() - at);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      at += static_cast<std::size_t>(put);
    }
    return true;
  }

  std::string folder_;
  std::string input_;
  std::string fifo_;
  int fd_ = -1;
  std::thread thread_;
  program_runner::RunResult result_;
};

bool WaitFor(const std::vector<std::string>& paths, std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    bool all = true;
    for (const auto& p : paths) all = all && program_runner::FileExists(p);
    if (all) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Waits until a process with `argument` on its command line is blocked in
// opening a FIFO, as Linux shows it in /proc; gives up after two seconds.
void WaitUntilBlockedOnAFifo(const std::string& argument) {
  // Processes come and go while the folder is read: one gone reads as empty.
  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string command = read(entry.path() / "cmdline");
      if (command.find(std::string(1, '\0') + argument + '\0') == std::string::npos) continue;
      if (read(entry.path() / "wchan") == "wait_for_partner") return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A run whose input blocks on opening (a FIFO that nothing writes yet) waits
// alone: it took the folder's lock before opening its input, and every later
// run in the folder waited as long.
TEST_F(ConcurrentRunTest, AnInputThatBlocksOnOpeningHoldsUpOnlyItsOwnRun) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "FIFOs");
  const std::string fifo = Path("waiting.bru");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  program_runner::RunResult blocked;
  std::thread blocked_run([&] {
    blocked = program_runner::RunProgram(Code2mark(), {"waiting.bru", "waiting.txt"}, {dir_.path(), "", 60});
  });
  program_runner::WriteFile(Path("in.bru"), CodedInput(0));
  WaitUntilBlockedOnAFifo("waiting.bru");
  auto r = program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {dir_.path(), "", 10});
  EXPECT_FALSE(r.timed_out) << "the run waited for the one whose input is not open yet";
  EXPECT_EQ(r.exit_status, 0);
  // An empty input lets the first run go on.
  int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  blocked_run.join();
  EXPECT_EQ(blocked.exit_status, 0);
  EXPECT_EQ(program_runner::ReadFile(Path("waiting.txt")), ToCrLf("  \n\n"));
}

// Sixteen runs, each held inside its joining pass in its own folder: all
// sixteen have made their first temp file at the same moment, so none waited
// for another to finish.
TEST_F(ConcurrentRunTest, RunsInSeparateFoldersDoNotWaitForEachOther) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "FIFOs");
  const auto alone = OutputsAlone(Path("alone"));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::vector<std::unique_ptr<HeldRun>> runs;
  std::vector<std::string> first_temp_files;
  for (int n = 0; n < kRuns; ++n) {
    std::string folder = Path("held" + std::to_string(n));
    fs::create_directory(folder);
    runs.push_back(std::make_unique<HeldRun>(folder, CodedInput(n)));
    first_temp_files.push_back(folder + "/zq67.txt");
  }
  for (auto& run : runs) ASSERT_TRUE(run->Start(deadline)) << "a run never opened its input";
  EXPECT_TRUE(WaitFor(first_temp_files, deadline)) << "runs in separate folders waited for each other";
  for (int n = 0; n < kRuns; ++n) {
    const auto& r = runs[n]->Finish();
    EXPECT_EQ(r.exit_status, 0) << n;
    EXPECT_TRUE(program_runner::ReadFile(Path("held" + std::to_string(n)) + "/out.txt") == alone[n]) << n;
  }
}

}  // namespace
}  // namespace hostile
