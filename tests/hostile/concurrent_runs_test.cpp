// code2mark runs started at once, in two tables. Runs in one folder share the
// temp files "zq67.txt" and "zq69.txt", so they must take turns and each give
// exactly the output it gives alone; runs in different folders must not wait
// for each other, nor for a lock held in another folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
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

// Larger documents, of different sizes and contents, that overlap longer.
std::string LargeCodedInput(int n) {
  std::string coded;
  for (int line = 0; line < 20000 + 3000 * n; ++line) {
    coded += "|es~para. run " + std::to_string(n) + " line " + std::to_string(line) + "|ee~para.\n";
    if (line % 7 == n) coded += "|es~h" + std::to_string(n) + ". heading|ee~h1.\n";
  }
  return coded;
}

std::string InName(int n) { return "in" + std::to_string(n) + ".bru"; }
std::string OutName(int n) { return "out" + std::to_string(n) + ".txt"; }

// The output of each of `runs` inputs when it runs alone.
std::vector<std::string> OutputsAlone(const std::string& folder, int runs = kRuns,
                                      std::string (*input)(int n) = CodedInput) {
  fs::create_directory(folder);
  std::vector<std::string> outputs;
  for (int n = 0; n < runs; ++n) {
    program_runner::WriteFile(folder + "/" + InName(n), input(n));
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

// Runs started at once in one folder, one row a set of runs: each gives
// exactly the output it gives alone, and the folder holds nothing after a
// burst but the inputs and the outputs.
struct OneFolderRuns {
  const char* name;
  int runs;
  int bursts;
  std::string (*input)(int n);
  // A folder that the runs may write in but not read, such as a shared drop
  // folder of mode 1733 that root owns, the runs as another user: no lock can
  // be taken on the folder itself there, and runs that went on unlocked gave
  // each other's documents with status 0. They must take turns there too.
  bool drop_folder;
};

void PrintTo(const OneFolderRuns& row, std::ostream* out) { *out << row.name; }

const OneFolderRuns kOneFolderRuns[] = {
    {"EightLargeDocuments", 8, 1, LargeCodedInput, false},
    {"SixteenDocumentsInEightBursts", kRuns, kBursts, CodedInput, false},
    {"SixteenDocumentsInAFolderTheyMayWriteButNotRead", kRuns, 3, CodedInput, true},
};

using RunsInOneFolderTest = HostileTableTest<OneFolderRuns>;

TEST_P(RunsInOneFolderTest, EachGiveTheirOutputAlone) {
  const OneFolderRuns& row = GetParam();
  std::vector<std::string> command = {Code2mark()};
  if (row.drop_folder) {
    SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "folder modes and other users");
    command = AsAnotherUser(Code2mark());
    if (command.empty()) GTEST_SKIP() << "running as root and no other user can run the program here";
  }
  const auto alone = OutputsAlone(Path("alone"), row.runs, row.input);
  const std::string folder = Path("together");
  fs::create_directory(folder);
  std::vector<std::vector<std::string>> args;
  for (int n = 0; n < row.runs; ++n) {
    program_runner::WriteFile(folder + "/" + InName(n), row.input(n));
    fs::permissions(folder + "/" + InName(n), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
    args.push_back({InName(n), OutName(n)});
  }
  const auto inputs_only = program_runner::TakeSnapshot(folder);
  // The outputs each burst adds, in the snapshot's order (out0, out1, out10 ...).
  std::vector<std::string> names;
  for (int n = 0; n < row.runs; ++n) names.push_back(OutName(n));
  std::sort(names.begin(), names.end());
  std::string added;
  for (const auto& name : names) added += "+ " + name + "\n";
  // Root's folder with the sticky bit, written and searched by the others;
  // run as the test's own user, a folder its owner cannot read either.
  const fs::perms drop_mode = geteuid() == 0 ? fs::perms::owner_all | fs::perms::group_write |
                                                   fs::perms::group_exec | fs::perms::others_write |
                                                   fs::perms::others_exec | fs::perms::sticky_bit
                                             : fs::perms::owner_write | fs::perms::owner_exec |
                                                   fs::perms::group_write | fs::perms::group_exec |
                                                   fs::perms::others_write | fs::perms::others_exec;

  for (int burst = 0; burst < row.bursts; ++burst) {
    if (row.drop_folder) fs::permissions(folder, drop_mode);
    auto results = RunAllAtOnce(std::vector<std::string>(row.runs, folder), args, command);
    // The test's own user may read the folder again, to look at what is left.
    fs::permissions(folder, fs::perms::owner_all);
    for (int n = 0; n < row.runs; ++n) {
      SCOPED_TRACE("burst " + std::to_string(burst) + ", run " + std::to_string(n));
      EXPECT_EQ(results[n].exit_status, 0);
      EXPECT_EQ(results[n].console, kCode2markVersion);
      EXPECT_TRUE(program_runner::ReadFile(folder + "/" + OutName(n)) == alone[n])
          << "output differs from the run alone";
    }
    // Nothing left but the outputs: no temp file, nothing else.
    EXPECT_FALSE(program_runner::FileExists(folder + "/zq67.txt"));
    EXPECT_FALSE(program_runner::FileExists(folder + "/zq69.txt"));
    ASSERT_EQ(program_runner::DescribeChanges(inputs_only, program_runner::TakeSnapshot(folder)), added);
    for (int n = 0; n < row.runs; ++n) fs::remove(folder + "/" + OutName(n));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunsInOneFolderTest, ::testing::ValuesIn(kOneFolderRuns), RowName());

// Holds a run inside its joining pass: its input is a FIFO that the test
// writes half of and keeps open. The run reads its first block before it
// takes the folder's lock, so only an input whose half is longer than that
// holds it inside the pass, its first temp file made.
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

// Waits until a process with `argument` on its command line waits in the
// kernel where Linux names the wait `wait` in /proc (or a name that ends with
// it): "wait_for_partner" in opening a FIFO, "pipe_read" in reading one; gives
// up after two seconds.
void WaitUntilWaitingIn(const std::string& argument, const std::string& wait) {
  // Processes come and go while the folder is read: one gone reads as empty.
  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    // A process gone while the folder is read may fail a step of the walk:
    // the walk then ends there, and the next one starts over.
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
      const std::string command = read(entry->path() / "cmdline");
      if (command.find(std::string(1, '\0') + argument + '\0') == std::string::npos) continue;
      const std::string wchan = read(entry->path() / "wchan");
      if (wchan.size() >= wait.size() && wchan.compare(wchan.size() - wait.size(), wait.size(), wait) == 0) {
        return;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A run of code2mark from `input` to `output` in `folder`, started in a
// thread of its own; made once the run waits in the kernel in `wait` (see
// WaitUntilWaitingIn).
class WaitingRun {
 public:
  WaitingRun(const std::string& folder, const std::string& input, const std::string& output,
             const std::string& wait)
      : thread_([this, folder, input, output] {
          result_ = program_runner::RunProgram(Code2mark(), {input, output}, {folder, "", 60});
        }) {
    WaitUntilWaitingIn(input, wait);
  }
  ~WaitingRun() {
    if (thread_.joinable()) thread_.join();
  }
  WaitingRun(const WaitingRun&) = delete;
  WaitingRun& operator=(const WaitingRun&) = delete;

  // Waits for the run to end, once what held it up was let go.
  const program_runner::RunResult& End() {
    thread_.join();
    return result_;
  }

 private:
  program_runner::RunResult result_;
  std::thread thread_;
};

// Another run in `folder` meanwhile, of a small input of its own, given ten
// seconds to end.
program_runner::RunResult RunMeanwhile(const std::string& folder) {
  program_runner::WriteFile(folder + "/in.bru", CodedInput(0));
  return program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {folder, "", 10});
}

// A run whose input blocks on opening (a FIFO that nothing writes yet) waits
// alone: it took the folder's lock before opening its input, and every later
// run in the folder waited as long.
TEST_F(ConcurrentRunTest, AnInputThatBlocksOnOpeningHoldsUpOnlyItsOwnRun) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "FIFOs");
  const std::string fifo = Path("waiting.bru");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  WaitingRun blocked(dir_.path(), "waiting.bru", "waiting.txt", "wait_for_partner");
  auto r = RunMeanwhile(dir_.path());
  EXPECT_FALSE(r.timed_out) << "the run waited for the one whose input is not open yet";
  EXPECT_EQ(r.exit_status, 0);
  // An empty input lets the first run go on.
  int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  EXPECT_EQ(blocked.End().exit_status, 0);
  EXPECT_EQ(program_runner::ReadFile(Path("waiting.txt")), ToCrLf("  \n\n"));
}

// A run whose input is written as it is read (a FIFO whose writer stays
// open) waits alone: it read its first block under the folder's lock, and
// every later run in the folder waited until the writer closed.
TEST_F(ConcurrentRunTest, AnInputWrittenAsItIsReadHoldsUpOnlyItsOwnRun) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "FIFOs");
  const std::string fifo = Path("slow.bru");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Open for reading and writing, the test's end opens at once and the
  // run's end finds a writer.
  const int writer = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const std::string line = "|es~p. hi\n";
  ASSERT_EQ(write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  WaitingRun slow(dir_.path(), "slow.bru", "slow.txt", "pipe_read");
  auto r = RunMeanwhile(dir_.path());
  EXPECT_FALSE(r.timed_out) << "the run waited for the one whose input is still being written";
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.errors, "");
  close(writer);
  EXPECT_EQ(slow.End().exit_status, 0);
  Write("plain.bru", line);
  ASSERT_EQ(Run(Code2mark(), {"plain.bru", "plain.txt"}).exit_status, 0);
  EXPECT_EQ(Read("slow.txt"), Read("plain.txt"));
}

// Holds the lock of a folder as a run of code2mark does: an exclusive flock
// on its first temp file, from another process than the runs.
class HeldLock {
 public:
  explicit HeldLock(const std::string& folder)
      : fd_(open((folder + "/zq67.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  // Lets the lock go, as the run that held it does at its end.
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A run that waits for another in its folder says so once on standard
// error after a moment, so nobody takes the wait for a hang, and then goes
// on as it would have.
TEST_F(ConcurrentRunTest, ARunThatWaitsForTheFolderSaysSoOnce) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "locks held by another process");
  Write("in.bru", CodedInput(1));
  ASSERT_EQ(Run(Code2mark(), {"in.bru", "alone.txt"}).exit_status, 0);
  program_runner::RunResult waiting;
  {
    HeldLock held(dir_.path());
    std::thread run([&] { waiting = Run(Code2mark(), {"in.bru", "out.txt"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_FALSE(program_runner::FileExists(Path("out.txt"))) << "the run did not wait";
    // The lock is let go while the run still waits.
    held.Release();
    run.join();
  }
  EXPECT_EQ(waiting.exit_status, 0);
  EXPECT_EQ(waiting.console, kCode2markVersion);
  EXPECT_EQ(waiting.errors, "code2mark: waiting for another code2mark run in this folder to finish\n");
  EXPECT_EQ(Read("out.txt"), Read("alone.txt"));
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// In a shared folder of mode 1733, another user's "zq67.txt" that anyone
// may write, held under a lock: a run may not take that file for its own
// whether or not it waited, so it is refused at once, as when nothing holds
// it, and the file stays as it was. It waited for ever, silently.
TEST_F(ConcurrentRunTest, AnotherUsersTempFileUnderALockIsRefusedWithoutWaiting) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "folder modes and other users");
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave a file of another user's here";
  const std::vector<std::string> command = AsAnotherUser(Code2mark());
  if (command.empty()) GTEST_SKIP() << "no other user can run the program here";
  const std::string folder = Path("drop");
  fs::create_directory(folder);
  program_runner::WriteFile(folder + "/in.bru", CodedInput(0));
  fs::permissions(folder + "/in.bru", fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::others_read);
  HeldLock held(folder);
  const fs::perms anyone = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  fs::permissions(folder + "/zq67.txt", anyone);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_write | fs::perms::group_exec |
                              fs::perms::others_write | fs::perms::others_exec | fs::perms::sticky_bit);
  auto r = RunCommand(command, {"in.bru", "out.txt"}, {folder, "", 10});
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_FALSE(r.timed_out) << "the run waited for a file it may not take";
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, ToCrLf("\nCannot open temp output file: zq67.txt\n"));
  EXPECT_TRUE(IsReasonLine(r.errors, "code2mark: cannot create 'zq67.txt' in the current folder: "));
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"in.bru", "zq67.txt"}));
  EXPECT_EQ(program_runner::ReadFile(folder + "/zq67.txt"), "");
  EXPECT_EQ(fs::status(folder + "/zq67.txt").permissions() & fs::perms::all, anyone);
}

// Runs in separate folders, one row a way they overlap: none waits for a run
// or a lock in another folder, and each gives exactly the output it gives
// alone and leaves no temp file.
enum class Overlap {
  // All started at once, again and again.
  kStartedTogether,
  // Each held inside its joining pass: all have made their first temp file
  // at the same moment, so none waited for another to finish.
  kEachHeldInItsJoiningPass,
  // The first folder's lock held: runs elsewhere go on, a run there cannot
  // even begin until the lock is let go.
  kBesideAFolderWhoseLockIsHeld,
};

struct SeparateFolderRuns {
  const char* name;
  Overlap overlap;
  int folders;
};

void PrintTo(const SeparateFolderRuns& row, std::ostream* out) { *out << row.name; }

const SeparateFolderRuns kSeparateFolderRuns[] = {
    {"StartedTogetherInEightBursts", Overlap::kStartedTogether, kRuns},
    {"EachHeldInItsJoiningPass", Overlap::kEachHeldInItsJoiningPass, kRuns},
    {"BesideAFolderWhoseLockIsHeld", Overlap::kBesideAFolderWhoseLockIsHeld, 2},
};

using RunsInSeparateFoldersTest = HostileTableTest<SeparateFolderRuns>;

TEST_P(RunsInSeparateFoldersTest, NoneWaitsAndEachGivesItsOutputAlone) {
  const SeparateFolderRuns& row = GetParam();
  if (row.overlap == Overlap::kEachHeldInItsJoiningPass) {
    SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "FIFOs");
  }
  if (row.overlap == Overlap::kBesideAFolderWhoseLockIsHeld) {
    SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "locks held by another process");
  }
  // A held run must have read its first block, and made its first temp file.
  std::string (*const input)(int n) =
      row.overlap == Overlap::kEachHeldInItsJoiningPass ? LargeCodedInput : CodedInput;
  const auto alone = OutputsAlone(Path("alone"), row.folders, input);
  std::vector<std::string> folders;
  for (int n = 0; n < row.folders; ++n) {
    folders.push_back(Path("folder" + std::to_string(n)));
    fs::create_directory(folders.back());
  }
  switch (row.overlap) {
    case Overlap::kStartedTogether: {
      for (int n = 0; n < row.folders; ++n) program_runner::WriteFile(folders[n] + "/in.bru", CodedInput(n));
      const std::vector<std::vector<std::string>> args(row.folders, {"in.bru", "out.txt"});
      for (int burst = 0; burst < kBursts; ++burst) {
        auto results = RunAllAtOnce(folders, args);
        for (int n = 0; n < row.folders; ++n) {
          SCOPED_TRACE("burst " + std::to_string(burst) + ", folder " + std::to_string(n));
          EXPECT_EQ(results[n].exit_status, 0);
          EXPECT_TRUE(program_runner::ReadFile(folders[n] + "/out.txt") == alone[n]);
          EXPECT_FALSE(program_runner::FileExists(folders[n] + "/zq67.txt"));
          EXPECT_FALSE(program_runner::FileExists(folders[n] + "/zq69.txt"));
        }
      }
      break;
    }
    case Overlap::kEachHeldInItsJoiningPass: {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      std::vector<std::unique_ptr<HeldRun>> runs;
      std::vector<std::string> first_temp_files;
      for (int n = 0; n < row.folders; ++n) {
        runs.push_back(std::make_unique<HeldRun>(folders[n], input(n)));
        first_temp_files.push_back(folders[n] + "/zq67.txt");
      }
      for (auto& run : runs) ASSERT_TRUE(run->Start(deadline)) << "a run never opened its input";
      EXPECT_TRUE(WaitFor(first_temp_files, deadline)) << "runs in separate folders waited for each other";
      for (int n = 0; n < row.folders; ++n) EXPECT_EQ(runs[n]->Finish().exit_status, 0) << n;
      break;
    }
    case Overlap::kBesideAFolderWhoseLockIsHeld: {
      for (int n = 0; n < row.folders; ++n) program_runner::WriteFile(folders[n] + "/in.bru", CodedInput(n));
      {
        HeldLock held(folders[0]);
        for (int n = 1; n < row.folders; ++n) {
          auto elsewhere =
              program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {folders[n], "", 60});
          EXPECT_EQ(elsewhere.exit_status, 0) << n;
        }
        auto waiting = program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {folders[0], "", 1});
        EXPECT_TRUE(waiting.timed_out);
        EXPECT_EQ(NamesIn(folders[0]), (std::vector<std::string>{"in.bru", "zq67.txt"}));
        EXPECT_EQ(program_runner::ReadFile(folders[0] + "/zq67.txt"), "");
      }
      auto after = program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {folders[0], "", 60});
      EXPECT_EQ(after.exit_status, 0);
      break;
    }
  }
  for (int n = 0; n < row.folders; ++n) {
    SCOPED_TRACE("folder " + std::to_string(n));
    EXPECT_TRUE(program_runner::ReadFile(folders[n] + "/out.txt") == alone[n]);
    EXPECT_FALSE(program_runner::FileExists(folders[n] + "/zq67.txt"));
    EXPECT_FALSE(program_runner::FileExists(folders[n] + "/zq69.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunsInSeparateFoldersTest, ::testing::ValuesIn(kSeparateFolderRuns),
                         RowName());

}  // namespace
}  // namespace hostile
