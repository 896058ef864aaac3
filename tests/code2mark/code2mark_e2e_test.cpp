// code2mark as a user runs it: in a scratch directory, checking the output
// bytes, the console bytes, the exit status, and which files the run leaves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "another_user.h"
#include "case_table.h"
#include "program_host.h"
#include "program_runner.h"
#include "warnings_end_to_end.h"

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

// The output is created only in the last pass, after the input was read
// whole; but were it the input, a failure in that pass (a full disk) would
// leave a part of the conversion where the coded text was.
TEST(Code2markEndToEnd, OutputNamingTheInputIsRefusedBeforeAnyFileIsTouched) {
  SKIP_UNLESS_PROGRAM_SEES(program_runner::HostNeed::kLinuxFiles, "hard and symbolic links");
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

// Runs the program as a user file permissions apply to, so that a temp file
// left without read permission cannot be read back (the superuser could read it).
RunResult RunAsAnotherUser(const ScratchDirectory& dir, const Names& args) {
  fs::permissions(dir.path(), fs::perms::all);
  const Names command = program_runner::AsAnotherUser(Program(), dir.path());
  EXPECT_FALSE(command.empty()) << "no user that file permissions apply to can run the program here";
  if (command.empty()) return {};
  return program_runner::RunCommand(command, args, {dir.path(), "", 60});
}

// A temp file of the run's own user that it may write but not read.
void PlantWriteOnlyFile(const std::string& path) {
  WriteFile(path, "");
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), program_runner::kAnotherUserId, program_runner::kAnotherGroupId), 0);
  }
  fs::permissions(path, fs::perms::owner_write);
}

// A temp file left by an earlier run is made its owner's alone (mode 0600)
// before it is emptied: one left without read permission no longer makes
// the run fail when it reads it back (that failure is a row of the pipeline's
// table of failures), and one left readable by all is readable no more.
TEST(Code2markEndToEnd, TempFilesLeftByAnEarlierRunAreMadeTheOwners) {
  SKIP_UNLESS_PROGRAM_SEES(program_runner::HostNeed::kLinuxProcess, "file modes and another user");
  ScratchDirectory dir("unreadable_temp");
  WriteFile(dir / "in.bru", kCoded);
  fs::permissions(dir / "in.bru", fs::perms::all);
  for (const char* name : {"zq67.txt", "zq69.txt"}) {
    PlantWriteOnlyFile(dir / name);
    RunResult r = RunAsAnotherUser(dir, {"in.bru", "out.txt"});
    EXPECT_EQ(r.exit_status, 0) << name;
    EXPECT_EQ(r.console, kVersion) << name;
    EXPECT_EQ(ReadFile(dir / "out.txt"), kMarkup) << name;
    EXPECT_FALSE(FileExists(dir / "zq67.txt")) << name;
    EXPECT_FALSE(FileExists(dir / "zq69.txt")) << name;
    fs::remove(dir / "out.txt");
  }

  // A readable leftover, kept for a look after a run that fails at the
  // second temp file.
  WriteFile(dir / "zq67.txt", "left by a failed run");
  fs::permissions(dir / "zq67.txt", fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(dir / "zq69.txt");
  RunResult failed = RunIn(dir, {"in.bru", "out.txt"});
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_EQ(ReadFile(dir / "zq67.txt"), " \r\n|es~para. Hello world|ee~para. \r\n\r\n");
  EXPECT_EQ(fs::status(dir / "zq67.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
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

warnings_end_to_end::Program WarningsProgram() { return {"code2mark", Program(), kVersion, "out.txt"}; }

// What a completed run tells on standard error, from the table of cases; no
// temp file is left.
TEST(Code2markWarnings, StandardErrorTellsWhatTheRulesDroppedOrChanged) {
  warnings_end_to_end::CheckWarningsTable(WarningsProgram(), "code2mark_warnings.txt");
}

// The input is named as it was given; a run that fails tells no warnings.
TEST(Code2markWarnings, TheInputAsGivenAndNoneAfterAFailure) {
  warnings_end_to_end::CheckInputAsGivenAndNoneAfterAFailure(
      WarningsProgram(), "in.bru", "|es~para. x.\xE9y\n",
      "code2mark: ./my book/in.bru:1: warning: a period before a byte of 128 or more (such "
      "as an accented letter or a curly quote) was replaced with \"_\" together with the "
      "bytes after it\n");
}

}  // namespace
