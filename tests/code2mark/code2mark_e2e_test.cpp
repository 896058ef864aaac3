// code2mark as a user runs it: in a scratch directory, checking the output
// bytes, the console bytes, the exit status, and which files the run leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "case_table.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;
using program_runner::FileExists;
using program_runner::ReadFile;
using program_runner::RunOptions;
using program_runner::RunResult;
using program_runner::ScratchDirectory;
using program_runner::WriteFile;

const char kVersion[] = "code2mark version 2.0\r\n";

std::string Program() { return program_runner::ProgramPath("CODE2MARK_PROGRAM", CODE2MARK_BUILT_PATH); }

RunResult RunIn(const ScratchDirectory& dir, const std::vector<std::string>& args) {
  return program_runner::RunProgram(Program(), args, {dir.path(), "", 60});
}

// Symbolic links, devices, permissions and locks of a Linux host: not for a
// run of another platform's build under a launcher.
#define SKIP_UNLESS_LINUX_HOST()                                              \
  do {                                                                        \
    if (std::getenv("E2E_LAUNCHER") != nullptr) GTEST_SKIP() << "Linux only"; \
  } while (0)

// Wine runs the Windows build on this machine's own files: hard and symbolic
// links to existing files, /dev/full, /proc and a full standard output reach
// it as they reach the Linux build, so the Windows build's identity checks and
// read and write errors are tested there too.
#define SKIP_UNLESS_LINUX_FILES()                                   \
  do {                                                              \
    const char* launcher = std::getenv("E2E_LAUNCHER");             \
    if (launcher != nullptr && std::string(launcher) != "wine") {   \
      GTEST_SKIP() << "Linux only";                                 \
    }                                                               \
  } while (0)

using Names = std::vector<std::string>;

// One paragraph in coded text, and the markup text it becomes.
const char kCoded[] = "|es~para. Hello\nworld|ee~para.\n";
const char kMarkup[] = "  \r\n<p para>Hello world</p para>  \r\n\r\n";

TEST(Code2markEndToEnd, HelpLine) {
  ScratchDirectory dir("help");
  WriteFile(dir / "in.bru", kCoded);
  for (const Names& args : {Names{"?"}, Names{"in.bru", "out.txt", "?"}, Names{"in.bru", "out.txt", "all", "x?"}}) {
    RunResult r = RunIn(dir, args);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.console, "\r\nConvert new brl/htm to bru format\r\n\r\n");
  }
  RunResult quiet = RunIn(dir, {"in.bru", "out.txt", "??"});
  EXPECT_EQ(quiet.exit_status, 0);
  EXPECT_EQ(quiet.console, "");
  EXPECT_EQ(dir.List(), Names{"in.bru"});
}

TEST(Code2markEndToEnd, FewerThanTwoFileNames) {
  ScratchDirectory dir("null_output");
  WriteFile(dir / "in.bru", kCoded);
  for (const Names& args : {Names{}, Names{"in.bru"}}) {
    RunResult r = RunIn(dir, args);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.console, "\r\nNull output file name.\r\n");
  }
  EXPECT_EQ(dir.List(), Names{"in.bru"});
}

TEST(Code2markEndToEnd, InputThatCannotBeOpened) {
  ScratchDirectory dir("missing_input");
  fs::create_directory(dir / "folder");
  for (const std::string input : {"missing.bru", "folder"}) {
    RunResult r = RunIn(dir, {input, "out.txt"});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.console, "\r\nCannot open input bru file: " + input + "\r\n");
  }
  EXPECT_EQ(dir.List(), Names{"folder"});
}

TEST(Code2markEndToEnd, CompletedRunLeavesOnlyItsOutput) {
  ScratchDirectory dir("completed");
  WriteFile(dir / "in.bru", kCoded);
  WriteFile(dir / "zq6.txt", "a bystander");
  RunResult r = RunIn(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.console, kVersion);
  EXPECT_EQ(ReadFile(dir / "out.txt"), kMarkup);
  EXPECT_EQ(dir.List(), (Names{"in.bru", "out.txt", "zq6.txt"}));
  EXPECT_EQ(ReadFile(dir / "zq6.txt"), "a bystander");
}

TEST(Code2markEndToEnd, AllMarkupMode) {
  ScratchDirectory dir("all_markup");
  WriteFile(dir / "in.bru", "|es~para. a\n|es~para. b\n");
  RunResult all = RunIn(dir, {"in.bru", "all.txt", "xallx"});
  EXPECT_EQ(all.exit_status, 0);
  EXPECT_EQ(all.console, std::string("all markup mode.\r\n") + kVersion);
  EXPECT_EQ(ReadFile(dir / "all.txt"), "  \r\n<p para>a   \r\n<p para>b   \r\n\r\n");

  RunResult fourth = RunIn(dir, {"in.bru", "some.txt", "x", "all"});
  EXPECT_EQ(fourth.exit_status, 0);
  EXPECT_EQ(fourth.console, kVersion);
  EXPECT_EQ(ReadFile(dir / "some.txt"), "  \r\n<p para>a   \r\nb   \r\n\r\n");
}

TEST(Code2markEndToEnd, ALineOf20000Characters) {
  ScratchDirectory dir("long_line");
  const std::string text(20000, 'x');
  WriteFile(dir / "in.bru", "|es~para. " + text + "|ee~para.\r\n|es~para. " + text + "\r\n");
  RunResult r = RunIn(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(ReadFile(dir / "out.txt"),
            "  \r\n<p para>" + text + "</p para>  \r\n" + text + "   \r\n\r\n");
  EXPECT_EQ(dir.List(), (Names{"in.bru", "out.txt"}));
}

// Every row of the whole-conversion table, through the program.
class Code2markTable : public testing::TestWithParam<case_table::Case> {};

TEST_P(Code2markTable, ConvertsTheFile) {
  const case_table::Case& row = GetParam();
  ScratchDirectory dir("table_" + std::to_string(row.line));
  WriteFile(dir / "in.bru", row.input);
  Names args = {"in.bru", "out.txt"};
  bool all = row.options.find("all") != std::string::npos;
  if (all) args.push_back("all");
  RunResult r = RunIn(dir, args);
  EXPECT_EQ(r.exit_status, 0) << row.heading;
  EXPECT_EQ(r.console, all ? std::string("all markup mode.\r\n") + kVersion : kVersion);
  EXPECT_EQ(ReadFile(dir / "out.txt"), case_table::ToCrLf(row.expected)) << row.file << ":" << row.line;
  EXPECT_EQ(dir.List(), (Names{"in.bru", "out.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Rows, Code2markTable,
                         testing::ValuesIn(case_table::ReadCaseTable(CASES_DIR "/code2mark.txt")),
                         [](const testing::TestParamInfo<case_table::Case>& info) {
                           return case_table::CaseName(info.param, info.index);
                         });

TEST(Code2markEndToEnd, TempFileAsInputIsRefusedBeforeAnyFileIsTouched) {
  SKIP_UNLESS_LINUX_FILES();
  ScratchDirectory dir("temp_input");
  WriteFile(dir / "zq67.txt", "left by a failed run");
  WriteFile(dir / "zq69.txt", "left too");
  fs::create_symlink("zq67.txt", dir / "link.bru");
  fs::create_hard_link(dir / "zq69.txt", dir / "hard.bru");
  for (const std::string& input : Names{"zq67.txt", "./zq67.txt", dir / "zq69.txt", "link.bru", "hard.bru"}) {
    RunResult r = RunIn(dir, {input, "out.txt"});
    EXPECT_EQ(r.exit_status, 1) << input;
    EXPECT_EQ(r.console, "\r\nInput or output file is a temp file: " + input + "\r\n");
  }
  EXPECT_EQ(ReadFile(dir / "zq67.txt"), "left by a failed run");
  EXPECT_EQ(ReadFile(dir / "zq69.txt"), "left too");
  EXPECT_EQ(dir.List(), (Names{"hard.bru", "link.bru", "zq67.txt", "zq69.txt"}));
}

TEST(Code2markEndToEnd, TempFileAsOutputIsRefusedBeforeAnyFileIsTouched) {
  SKIP_UNLESS_LINUX_HOST();
  ScratchDirectory dir("temp_output");
  WriteFile(dir / "in.bru", kCoded);
  fs::create_directory(dir / "sub");
  fs::create_symlink("zq69.txt", dir / "dangling.txt");
  for (const std::string& output :
       Names{"zq67.txt", "./zq69.txt", dir / "zq67.txt", "sub/../zq69.txt", "dangling.txt"}) {
    RunResult r = RunIn(dir, {"in.bru", output});
    EXPECT_EQ(r.exit_status, 1) << output;
    EXPECT_EQ(r.console, "\r\nInput or output file is a temp file: " + output + "\r\n");
  }
  EXPECT_EQ(dir.List(), (Names{"dangling.txt", "in.bru", "sub"}));

  WriteFile(dir / "zq69.txt", "left by a failed run");
  fs::create_hard_link(dir / "zq69.txt", dir / "hard.txt");
  RunResult r = RunIn(dir, {"in.bru", "hard.txt"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, "\r\nInput or output file is a temp file: hard.txt\r\n");
  EXPECT_EQ(ReadFile(dir / "zq69.txt"), "left by a failed run");
}

// The output is created only in the last pass, after the input was read
// whole; but were it the input, a failure in that pass (a full disk) would
// leave a part of the conversion where the coded text was.
TEST(Code2markEndToEnd, OutputNamingTheInputIsRefusedBeforeAnyFileIsTouched) {
  SKIP_UNLESS_LINUX_FILES();
  ScratchDirectory dir("same_file");
  WriteFile(dir / "in.bru", kCoded);
  fs::create_hard_link(dir / "in.bru", dir / "hard.bru");
  fs::create_symlink("in.bru", dir / "link.bru");
  for (const std::string& output : Names{"in.bru", "./in.bru", dir / "in.bru", "hard.bru", "link.bru"}) {
    RunResult r = RunIn(dir, {"in.bru", output});
    EXPECT_EQ(r.exit_status, 1) << output;
    EXPECT_EQ(r.console, "\r\nInput and output are the same file: " + output + "\r\n");
    EXPECT_EQ(ReadFile(dir / "in.bru"), kCoded);
    EXPECT_EQ(dir.List(), (Names{"hard.bru", "in.bru", "link.bru"})) << output;
  }
}

TEST(Code2markEndToEnd, LinkPlantedAtTheFirstTempFileIsNotFollowed) {
  SKIP_UNLESS_LINUX_HOST();
  ScratchDirectory dir("planted_link");
  WriteFile(dir / "in.bru", kCoded);
  WriteFile(dir / "target.txt", "keep me");
  fs::create_symlink("target.txt", dir / "zq67.txt");
  RunResult r = RunIn(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, "\r\nCannot open temp output file: zq67.txt\r\n");
  EXPECT_EQ(ReadFile(dir / "target.txt"), "keep me");
  EXPECT_EQ(dir.List(), (Names{"in.bru", "target.txt", "zq67.txt"}));

  fs::remove(dir / "zq67.txt");
  fs::create_symlink("nowhere.txt", dir / "zq67.txt");
  r = RunIn(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(r.console, "\r\nCannot open temp output file: zq67.txt\r\n");
  EXPECT_FALSE(FileExists(dir / "nowhere.txt"));
}

TEST(Code2markEndToEnd, DirectoryNamedLikeATempFile) {
  SKIP_UNLESS_LINUX_HOST();
  ScratchDirectory dir("temp_directory");
  WriteFile(dir / "in.bru", kCoded);
  fs::create_directory(dir / "zq67.txt");
  RunResult first = RunIn(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(first.exit_status, 1);
  EXPECT_EQ(first.console, "\r\nCannot open temp output file: zq67.txt\r\n");
  fs::remove(dir / "zq67.txt");

  // The first pass is done: its temp file stays, owner-only, for a look.
  fs::create_directory(dir / "zq69.txt");
  RunResult second = RunIn(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(second.exit_status, 1);
  EXPECT_EQ(second.console, std::string(kVersion) + "\r\nCannot open temp output file: zq69.txt\r\n");
  EXPECT_EQ(ReadFile(dir / "zq67.txt"), " \r\n|es~para. Hello world|ee~para. \r\n\r\n");
  EXPECT_EQ(fs::status(dir / "zq67.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(dir.List(), (Names{"in.bru", "zq67.txt", "zq69.txt"}));
}

// Runs the program as an ordinary user, so that a temp file left without
// read permission cannot be read back (the superuser could read it).
RunResult RunAsOrdinaryUser(const ScratchDirectory& dir, const Names& args) {
  if (geteuid() != 0) return RunIn(dir, args);
  fs::copy_file(Program(), dir / "code2mark", fs::copy_options::overwrite_existing);
  fs::permissions(dir.path(), fs::perms::all);
  Names setpriv = {"--reuid=65534", "--regid=65534", "--clear-groups", dir / "code2mark"};
  setpriv.insert(setpriv.end(), args.begin(), args.end());
  return program_runner::RunProgram("setpriv", setpriv, {dir.path(), "", 60});
}

// A temp file of the run's own user that it may write but not read.
void PlantWriteOnlyFile(const std::string& path) {
  WriteFile(path, "");
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  fs::permissions(path, fs::perms::owner_write);
}

TEST(Code2markEndToEnd, TempFileThatCannotBeReadBack) {
  SKIP_UNLESS_LINUX_HOST();
  ScratchDirectory dir("unreadable_temp");
  WriteFile(dir / "in.bru", kCoded);
  fs::permissions(dir / "in.bru", fs::perms::all);

  PlantWriteOnlyFile(dir / "zq67.txt");
  RunResult first = RunAsOrdinaryUser(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(first.exit_status, 1);
  EXPECT_EQ(first.console, std::string(kVersion) + "cannot open temp file.\r\n");
  EXPECT_TRUE(FileExists(dir / "zq67.txt"));
  EXPECT_FALSE(FileExists(dir / "zq69.txt"));
  EXPECT_FALSE(FileExists(dir / "out.txt"));
  fs::remove(dir / "zq67.txt");

  PlantWriteOnlyFile(dir / "zq69.txt");
  RunResult second = RunAsOrdinaryUser(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(second.exit_status, 1);
  EXPECT_EQ(second.console, std::string(kVersion) + "\r\nCannot open temp output file: zq69.txt\r\n");
  EXPECT_TRUE(FileExists(dir / "zq67.txt"));
  EXPECT_TRUE(FileExists(dir / "zq69.txt"));
  EXPECT_FALSE(FileExists(dir / "out.txt"));
}

TEST(Code2markEndToEnd, OutputThatCannotBeCreated) {
  ScratchDirectory dir("uncreatable_output");
  WriteFile(dir / "in.bru", kCoded);
  fs::create_directory(dir / "folder");
  for (const std::string output : {"no/such/out.txt", "folder"}) {
    RunResult r = RunIn(dir, {"in.bru", output});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.console, std::string(kVersion) + "\r\nCannot open output file: " + output + "\r\n");
    EXPECT_EQ(dir.List(), (Names{"folder", "in.bru", "zq67.txt", "zq69.txt"}));
  }
}

TEST(Code2markEndToEnd, ReadErrorOfTheInput) {
  SKIP_UNLESS_LINUX_FILES();
  ScratchDirectory dir("read_error");
  // Reading this file from its start fails: no memory is mapped there.
  RunResult r = RunIn(dir, {"/proc/self/mem", "out.txt"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, std::string(kVersion) + "\r\nCannot read file: /proc/self/mem\r\n");
  EXPECT_EQ(dir.List(), Names{"zq67.txt"});
}

TEST(Code2markEndToEnd, FullDeviceAsOutput) {
  SKIP_UNLESS_LINUX_FILES();
  ScratchDirectory dir("full_output");
  WriteFile(dir / "in.bru", kCoded);
  RunResult r = RunIn(dir, {"in.bru", "/dev/full"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, std::string(kVersion) + "\r\nCannot write file: /dev/full\r\n");
  EXPECT_EQ(dir.List(), (Names{"in.bru", "zq67.txt", "zq69.txt"}));
}

TEST(Code2markEndToEnd, FullDeviceAsStandardOutput) {
  SKIP_UNLESS_LINUX_FILES();
  ScratchDirectory dir("full_console");
  WriteFile(dir / "in.bru", kCoded);
  RunResult r = program_runner::RunProgram(Program(), {"in.bru", "out.txt"}, {dir.path(), "/dev/full", 60});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(ReadFile(dir / "out.txt"), kMarkup);
  EXPECT_EQ(dir.List(), (Names{"in.bru", "out.txt"}));

  RunResult help = program_runner::RunProgram(Program(), {"?"}, {dir.path(), "/dev/full", 60});
  EXPECT_EQ(help.exit_status, 1);
}

// Runs the program with every file it writes limited to `bytes`. The
// program itself makes a write past that fail instead of ending by SIGXFSZ.
RunResult RunWithFileSizeLimit(const ScratchDirectory& dir, std::size_t bytes, const Names& args) {
  Names limited = {"--fsize=" + std::to_string(bytes), Program()};
  limited.insert(limited.end(), args.begin(), args.end());
  return program_runner::RunProgram("prlimit", limited, {dir.path(), "", 60});
}

TEST(Code2markEndToEnd, WriteErrorOfEachFile) {
  SKIP_UNLESS_LINUX_HOST();
  ScratchDirectory dir("write_error");
  // Each "|l" of 2 bytes becomes "<p l>" of 5, so each file is larger than
  // the one before: "zq67.txt" 1505, "zq69.txt" 3005, the output 3007 bytes.
  std::string coded;
  for (int i = 0; i < 500; ++i) coded += "|lx";
  WriteFile(dir / "in.bru", coded + "\n");
  struct Row {
    std::size_t limit;
    std::string failing;
    Names left;
  };
  const Row rows[] = {
      {1000, "zq67.txt", {"in.bru", "zq67.txt"}},
      {2000, "zq69.txt", {"in.bru", "zq67.txt", "zq69.txt"}},
      {3006, "out.txt", {"in.bru", "out.txt", "zq67.txt", "zq69.txt"}},
  };
  for (const Row& row : rows) {
    RunResult r = RunWithFileSizeLimit(dir, row.limit, {"in.bru", "out.txt", "all"});
    EXPECT_EQ(r.exit_status, 1) << row.failing;
    EXPECT_EQ(r.console, std::string("all markup mode.\r\n") + kVersion + "\r\nCannot write file: " +
                             row.failing + "\r\n");
    EXPECT_EQ(dir.List(), row.left);
    for (const char* name : {"zq67.txt", "zq69.txt", "out.txt"}) fs::remove(dir / name);
  }
  RunResult fits = RunWithFileSizeLimit(dir, 3007, {"in.bru", "out.txt", "all"});
  EXPECT_EQ(fits.exit_status, 0);
  EXPECT_EQ(fs::file_size(dir / "out.txt"), 3007u);
}

// Holds the lock of a directory as a run of code2mark does: an exclusive
// flock on its first temp file.
class HeldDirectory {
 public:
  explicit HeldDirectory(const std::string& path)
      : fd_(open((path + "/zq67.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldDirectory() { close(fd_); }

 private:
  int fd_;
};

TEST(Code2markEndToEnd, RunsInOtherDirectoriesDoNotWait) {
  SKIP_UNLESS_LINUX_HOST();
  ScratchDirectory busy("busy_directory");
  ScratchDirectory free("free_directory");
  WriteFile(busy / "in.bru", kCoded);
  WriteFile(free / "in.bru", kCoded);
  {
    HeldDirectory held(busy.path());
    RunResult elsewhere = RunIn(free, {"in.bru", "out.txt"});
    EXPECT_EQ(elsewhere.exit_status, 0);
    EXPECT_EQ(ReadFile(free / "out.txt"), kMarkup);

    // A run in the held directory cannot even begin while the lock is held.
    RunResult waiting = program_runner::RunProgram(Program(), {"in.bru", "out.txt"}, {busy.path(), "", 1});
    EXPECT_TRUE(waiting.timed_out);
    EXPECT_EQ(busy.List(), (Names{"in.bru", "zq67.txt"}));
    EXPECT_EQ(ReadFile(busy / "zq67.txt"), "");
  }
  RunResult after = RunIn(busy, {"in.bru", "out.txt"});
  EXPECT_EQ(after.exit_status, 0);
  EXPECT_EQ(ReadFile(busy / "out.txt"), kMarkup);
}

TEST(Code2markEndToEnd, EightRunsAtOnceInOneDirectory) {
  ScratchDirectory dir("eight_runs");
  const int kRuns = 8;
  std::vector<std::string> alone(kRuns);
  for (int i = 0; i < kRuns; ++i) {
    // Inputs of different sizes and contents, large enough to overlap.
    std::string coded;
    for (int line = 0; line < 20000 + 3000 * i; ++line) {
      coded += "|es~para. run " + std::to_string(i) + " line " + std::to_string(line) + "|ee~para.\n";
      if (line % 7 == i) coded += "|es~h" + std::to_string(i) + ". heading|ee~h1.\n";
    }
    WriteFile(dir / ("in" + std::to_string(i) + ".bru"), coded);
    RunResult r = RunIn(dir, {"in" + std::to_string(i) + ".bru", "alone" + std::to_string(i) + ".txt"});
    ASSERT_EQ(r.exit_status, 0);
    alone[i] = ReadFile(dir / ("alone" + std::to_string(i) + ".txt"));
  }
  std::vector<RunResult> results(kRuns);
  std::vector<std::thread> runs;
  for (int i = 0; i < kRuns; ++i) {
    runs.emplace_back([&, i] {
      results[i] = RunIn(dir, {"in" + std::to_string(i) + ".bru", "out" + std::to_string(i) + ".txt"});
    });
  }
  for (auto& run : runs) run.join();
  for (int i = 0; i < kRuns; ++i) {
    EXPECT_EQ(results[i].exit_status, 0) << "run " << i;
    EXPECT_EQ(results[i].console, kVersion) << "run " << i;
    EXPECT_TRUE(ReadFile(dir / ("out" + std::to_string(i) + ".txt")) == alone[i]) << "run " << i;
  }
  EXPECT_FALSE(FileExists(dir / "zq67.txt"));
  EXPECT_FALSE(FileExists(dir / "zq69.txt"));
}

// What a completed run tells on standard error, from the table of cases:
// standard error byte for byte (the same from the Windows build under Wine),
// status 0, the version line alone on standard output, no temp file left.
TEST(Code2markWarnings, StandardErrorTellsWhatTheRulesDroppedOrChanged) {
  for (const case_table::Case& c : case_table::ReadCaseTable(CASES_DIR "/code2mark_warnings.txt")) {
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + ": " + c.heading);
    ScratchDirectory dir("warnings");
    WriteFile(dir / "in.txt", c.input);
    RunResult r = RunIn(dir, {"in.txt", "out.txt"});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.console, kVersion);
    EXPECT_EQ(r.errors, c.expected) << case_table::DescribeDifference(c.expected, r.errors);
    EXPECT_EQ(dir.List(), (Names{"in.txt", "out.txt"}));
  }
}

// The input is named as it was given; a run that fails tells no warnings.
TEST(Code2markWarnings, TheInputAsGivenAndNoneAfterAFailure) {
  ScratchDirectory dir("warnings_name");
  fs::create_directory(dir / "my book");
  WriteFile(dir / "my book/in.bru", "|es~para. x.\xE9y\n");
  RunResult r = RunIn(dir, {"./my book/in.bru", "out.txt"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.errors,
            "code2mark: ./my book/in.bru:1: warning: a period before a byte of 128 or more (such "
            "as an accented letter or a curly quote) was replaced with \"_\" together with the "
            "bytes after it\n");
  SKIP_UNLESS_LINUX_FILES();
  RunResult failed = RunIn(dir, {"./my book/in.bru", "/dev/full"});
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_EQ(failed.errors, "");
}

}  // namespace
