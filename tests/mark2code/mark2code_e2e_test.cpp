// Runs the mark2code program on small files and checks the bytes of the
// coded file, the console bytes, the exit status and which files exist.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "case_check.h"
#include "case_table.h"
#include "program_host.h"
#include "program_runner.h"
#include "warnings_end_to_end.h"

namespace {

namespace fs = std::filesystem;
using program_runner::FileExists;
using program_runner::ReadFile;
using program_runner::RunProgram;
using program_runner::RunResult;
using program_runner::ScratchDirectory;
using program_runner::WriteFile;

const std::string kVersion = "mark2code version 2.0\r\n";

std::string Program() {
  return program_runner::ProgramPath("MARK2CODE_PROGRAM", MARK2CODE_BUILT_PATH);
}

RunResult RunIn(const ScratchDirectory& dir, const std::vector<std::string>& args,
                const std::string& stdout_path = "") {
  return RunProgram(Program(), args, {dir.path(), stdout_path, 60});
}

// Converts `markup` (raw bytes) in a scratch directory and checks a clean run.
std::string ConvertBytes(const std::string& name, const std::string& markup) {
  ScratchDirectory dir(name);
  WriteFile(dir / "in.txt", markup);
  RunResult r = RunIn(dir, {"in.txt", "out.bru"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.console, kVersion);
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"in.txt", "out.bru"}));
  return FileExists(dir / "out.bru") ? ReadFile(dir / "out.bru") : "";
}

TEST(Mark2CodeCommandLine, WithoutAnOutputNameNothingIsOpened) {
  ScratchDirectory dir("no_output_name");
  WriteFile(dir / "in.txt", "<p>x\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"in.txt"}}) {
    RunResult r = RunIn(dir, args);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.console, "\r\nNull output file name.\r\n");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"in.txt"});
  }
}

TEST(Mark2CodeCommandLine, QuestionMarkInTheLastArgumentListsTheTable) {
  ScratchDirectory dir("listing");
  struct Listing {
    std::vector<std::string> args;
    std::string first_lines;
    std::string last_lines;
  };
  const std::string plain = "command line version\r\n\r\nConvert new brl/htm to bru format\r\n\r\n"
                            "0  <brlhtm>     required trigger\r\n";
  const std::string plain_end = "128  <null>   |null  end of this list\r\n";
  const std::string html = "command line version\r\n<!-- zzz-->\r\n"
                           "<table class=\"lead\" border=\"2\">\r\n"
                           "<tr><th>#<th>From<th>To DBT<th>Format Role</tr>\r\n"
                           "<tr><td>1<td>&lt;brlhtm><td><td>required trigger</td>\r\n";
  const std::string html_end = "<tr><td>129<td>&lt;null><td>|null<td>end of this list</td>\r\n"
                               "</table>\r\n\r\n";
  const Listing listings[] = {
      {{"?"}, plain, plain_end},
      {{"x?y"}, plain, plain_end},
      {{"??"}, html, html_end},
      {{"in.txt", "out.txt", "??"}, html, html_end},  // neither file is opened
      {{"missing.txt", "out.txt", "???"}, html, html_end},
  };
  for (const Listing& l : listings) {
    RunResult r = RunIn(dir, l.args);
    EXPECT_EQ(r.exit_status, 0) << l.args.back();
    EXPECT_EQ(r.console.substr(0, l.first_lines.size()), l.first_lines) << l.args.back();
    ASSERT_GE(r.console.size(), l.last_lines.size());
    EXPECT_EQ(r.console.substr(r.console.size() - l.last_lines.size()), l.last_lines);
    EXPECT_TRUE(dir.List().empty()) << l.args.back();
  }
}

TEST(Mark2CodeCommandLine, QuestionMarkInAnEarlierArgumentIsNoListing) {
  ScratchDirectory dir("question_mark_not_last");
  WriteFile(dir / "in.txt", "<p>x\n");
  // The third and later arguments are not looked at, but for a "?" in the last.
  RunResult r = RunIn(dir, {"in.txt", "out.bru", "?", "more"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.console, kVersion);
  EXPECT_EQ(ReadFile(dir / "out.bru"), "|es~para.x\r\n");

  r = RunIn(dir, {"?", "out2.bru"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, "\r\nCannot open input bts file: ?\r\n");
  EXPECT_FALSE(FileExists(dir / "out2.bru"));
}

TEST(Mark2CodeFiles, InputThatCannotBeOpenedCreatesNoOutput) {
  ScratchDirectory dir("input_not_opened");
  fs::create_directory(dir / "folder");
  for (const char* input : {"missing.txt", "folder"}) {
    RunResult r = RunIn(dir, {input, "out.bru"});
    EXPECT_EQ(r.exit_status, 1) << input;
    EXPECT_EQ(r.console, std::string("\r\nCannot open input bts file: ") + input + "\r\n");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"folder"});
  }
}

TEST(Mark2CodeFiles, OutputThatCannotBeCreated) {
  ScratchDirectory dir("output_not_created");
  WriteFile(dir / "in.txt", "<p>x\n");
  fs::create_directory(dir / "folder");
  for (const char* output : {"no/such/dir/out.bru", "folder"}) {
    RunResult r = RunIn(dir, {"in.txt", output});
    EXPECT_EQ(r.exit_status, 1) << output;
    EXPECT_EQ(r.console, std::string("\r\nCannot open temp output file: ") + output + "\r\n");
  }
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"folder", "in.txt"}));
}

TEST(Mark2CodeFiles, OutputNamingTheInputIsRefusedBeforeItIsEmptied) {
  ScratchDirectory dir("same_file");
  const std::string markup = "<p>keep me\n";
  WriteFile(dir / "in.txt", markup);
  for (const char* output : {"in.txt", "./in.txt", "../same_file/in.txt"}) {
    RunResult r = RunIn(dir, {"in.txt", output});
    EXPECT_EQ(r.exit_status, 1) << output;
    EXPECT_EQ(r.console, std::string("\r\nInput and output are the same file: ") + output + "\r\n");
    EXPECT_EQ(ReadFile(dir / "in.txt"), markup);
  }
  EXPECT_EQ(dir.List(), std::vector<std::string>{"in.txt"});
}

TEST(Mark2CodeFiles, OutputThatIsALinkToTheInputIsRefused) {
  SKIP_UNLESS_PROGRAM_SEES(program_runner::HostNeed::kLinuxFiles, "hard and symbolic links");
  ScratchDirectory dir("same_file_linked");
  const std::string markup = "<p>keep me\n";
  WriteFile(dir / "in.txt", markup);
  fs::create_hard_link(dir / "in.txt", dir / "hard.txt");
  fs::create_symlink("in.txt", dir / "soft.txt");
  for (const char* output : {"hard.txt", "soft.txt"}) {
    RunResult r = RunIn(dir, {"in.txt", output});
    EXPECT_EQ(r.exit_status, 1) << output;
    EXPECT_EQ(r.console, std::string("\r\nInput and output are the same file: ") + output + "\r\n");
    EXPECT_EQ(ReadFile(dir / "in.txt"), markup);
  }
  // The input read through a link, the output named directly.
  RunResult r = RunIn(dir, {"soft.txt", "in.txt"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(ReadFile(dir / "in.txt"), markup);
}

TEST(Mark2CodeConversion, WritesCrLfLineEndsWhateverTheInputHas) {
  const std::string expected = "|es~h1. Title\r\n|es~h1.  body\r\n\r\n|es~para.a\rb\r\n";
  EXPECT_EQ(ConvertBytes("lf", "<h1>Title\nbody\n\n<p>a\rb\n"), expected);
  EXPECT_EQ(ConvertBytes("crlf", "<h1>Title\r\nbody\r\n\r\n<p>a\rb\r\n"), expected);
  EXPECT_EQ(ConvertBytes("no_final_line_feed", "<h1>Title\r\nbody\r\n\r\n<p>a\rb"), expected);
  EXPECT_EQ(ConvertBytes("empty", ""), "");
}

TEST(Mark2CodeConversion, CtrlZEndsTheInput) {
  EXPECT_EQ(ConvertBytes("ctrl_z", "<p>a\n<p>b\x1A<p>c\n<p>d\n"), "|es~para.a\r\n|es~para.b\r\n");
  EXPECT_EQ(ConvertBytes("ctrl_z_first", "\x1A<p>a\n"), "");
}

TEST(Mark2CodeConversion, ZeroByteEndsTheLine) {
  EXPECT_EQ(ConvertBytes("zero", std::string("ab\0<p>cd\n<h1>x\n", 15)),
            "|es~para. ab\r\n|es~h1. x\r\n");
}

TEST(Mark2CodeConversion, EveryOtherByteValuePassesUnchanged) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    bool has_a_rule = b == '\n' || b == '\r' || b == 26 || b == ' ' || b == '<' || b == '>';
    if (!has_a_rule) bytes += static_cast<char>(b);
  }
  EXPECT_EQ(ConvertBytes("byte_values", "<p>" + bytes + "\n"), "|es~para." + bytes + "\r\n");
}

TEST(Mark2CodeConversion, LongLinesAreConvertedWhole) {
  std::string line = "<h2>";
  std::string expected = "|es~h2. ";
  while (line.size() < 20000) {
    line += "text <i>more</i> <br> ";
    expected += "text |es~i. more|ee~i.  |<";
  }
  EXPECT_EQ(ConvertBytes("long_line", line + "\nnext\n"), expected + "\r\n|es~h2.  next\r\n");
}

// Big inputs run as child processes with a time limit, so work that grows
// faster than the input shows as a time-out, not as a slow test.
TEST(Mark2CodeConversion, OneMegabyteLineWithAHundredThousandTags) {
  ScratchDirectory dir("megabyte_line");
  std::string line = "<p>";
  std::string expected = "|es~para.";
  for (int i = 0; i < 100000; ++i) {
    line += "<b>x</b>y";
    expected += "|es~b. x|ee~b. y";
  }
  while (line.size() < (1u << 20)) line += "0123456789";
  expected += line.substr(3 + 9 * 100000);
  WriteFile(dir / "in.txt", line);
  RunResult r = RunProgram(Program(), {"in.txt", "out.bru"}, {dir.path(), "", 20});
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_TRUE(ReadFile(dir / "out.bru") == expected + "\r\n");
}

warnings_end_to_end::Program WarningsProgram() { return {"mark2code", Program(), kVersion, "out.bru"}; }

// What a completed run tells on standard error, from the table of cases.
TEST(Mark2CodeWarnings, StandardErrorTellsWhatTheRulesDroppedOrChanged) {
  warnings_end_to_end::CheckWarningsTable(WarningsProgram(), "mark2code_warnings.txt");
}

// The input is named as it was given; a run that fails tells no warnings.
TEST(Mark2CodeWarnings, TheInputAsGivenAndNoneAfterAFailure) {
  warnings_end_to_end::CheckInputAsGivenAndNoneAfterAFailure(
      WarningsProgram(), "in.txt", std::string("<p>a\0b\n", 7),
      "mark2code: ./my book/in.txt:1: warning: a zero byte ends the line early; the "
      "characters after it on the line were not converted\n");
}

// A line too long to gather in a chunk is converted as it is read, on the
// thread that reads; a full disk during it once left every other thread
// waiting for ever. The run ends with the message of a failed write.
TEST(Mark2CodeFiles, AFullDiskDuringALongLineEndsTheRun) {
  SKIP_UNLESS_PROGRAM_SEES(program_runner::HostNeed::kLinuxFiles, "/dev/full");
  ScratchDirectory dir("long_line_full_disk");
  WriteFile(dir / "in.txt", "<p>" + std::string(3000000, 'x') + "\n");
  RunResult r = RunProgram(Program(), {"in.txt", "/dev/full"}, {dir.path(), "", 30});
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, kVersion + "\r\nCannot write file: /dev/full\r\n");
  EXPECT_EQ(r.errors.rfind("mark2code: cannot write '/dev/full': ", 0), 0u) << r.errors;
}

// Every row of the table of line conversions, through the built program:
// the row's input as the input file, in each of its variants, gives the
// row's coded text as the output file, the version line and exit status 0.
CASE_TABLE_TEST(Mark2codeTable, ConvertsTheFile, "mark2code.txt", case_table::Reading::kWholeOnly,
                [](std::string_view file, std::size_t, const std::string&) {
                  return ConvertBytes("table", std::string(file));
                });

}  // namespace
