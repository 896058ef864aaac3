// Pathological inputs for both programs: tens of megabytes of one repeated
// piece, each run as a child process with its own time limit, its output as
// the runs on three and four pieces predict.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "case_table.h"
#include "program_runner.h"

namespace {

using program_runner::ReadFile;
using program_runner::RunResult;
using program_runner::ScratchDirectory;
using program_runner::WriteFile;

constexpr std::size_t kMB = 1024 * 1024;

// A run that takes longer than this has done work that grows faster than
// its input: a linear run of these sizes takes a few seconds at most, even
// under the sanitizers. The limit is generous so that a loaded machine does
// not trip it; no time is measured.
constexpr int kTimeLimitSeconds = 60;

enum class Program { kMark2code, kCode2mark };

// An input of `prefix`, `unit` repeated to about `bytes` bytes, and `suffix`.
struct Pathological {
  const char* name;
  Program program;
  std::string prefix;
  std::string unit;
  std::string suffix;
  std::size_t bytes;
};

void PrintTo(const Pathological& p, std::ostream* out) { *out << p.name; }

std::string Letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// A tag of `length` characters from its "<" to its ">".
std::string TagOfLength(std::size_t length) { return "<" + Letters(length - 2) + ">"; }

std::string EveryByteButCtrlZ() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != 0x1A) bytes += static_cast<char>(b);
  }
  return bytes;
}

const Pathological kInputs[] = {
    // mark2code looks for a tag at every "<"; a tag text holds at most 99
    // characters, so the tags are of 98, 99 and 100 characters.
    {"mark2code_lt_runs_and_tags_near_the_limit_on_one_line", Program::kMark2code, "<p>",
     std::string(40, '<') + TagOfLength(98) + std::string(7, '<') + TagOfLength(99) + "<<" +
         TagOfLength(100) + " text ",
     "\n", 32 * kMB},
    {"mark2code_a_line_of_lt", Program::kMark2code, "<p>x", "<", "\n", 32 * kMB},
    {"mark2code_an_unclosed_tag", Program::kMark2code, "<p>x<", "a", "\n", 32 * kMB},
    {"mark2code_many_tags_on_one_line", Program::kMark2code, "<p para>",
     "<b>x</b><french>y</french><td><unknown>z</unknown><|es~q> ", "\n", 32 * kMB},
    {"mark2code_a_50_MB_line", Program::kMark2code, "<p>", "word ", "\n", 50 * kMB},
    {"mark2code_every_byte_value", Program::kMark2code, "", EveryByteButCtrlZ(), "\x1A" "after", 32 * kMB},
    {"mark2code_empty_lines", Program::kMark2code, "", "\n", "", 32 * kMB},
    {"mark2code_empty_lines_with_cr_lf", Program::kMark2code, "", "\r\n", "", 32 * kMB},
    // code2mark: the joining pass starts a new line at every style start code,
    // so a line of link codes becomes one link a line.
    {"code2mark_a_line_of_link_codes", Program::kCode2mark, "|es~para. ",
     "|es~a \"<the text\">www.example.org|ee~a more |es~a \">text\">address|ee~a abcdefghijklmn "
     "|es~a text \"<address\">|ee~a more |es~a`T \"<A1\"> B4D\">|ee~a x ",
     "|ee~para.\n", 32 * kMB},
    {"code2mark_link_codes_without_a_line_feed", Program::kCode2mark, "",
     "|es~a \"<u1\">t1|ee~a and |es~a \">X\">Y|ee~a abcdefghijklmn ", "", 32 * kMB},
    {"code2mark_a_50_MB_element", Program::kCode2mark, "|es~para. ", "word ", "|ee~para.\n", 50 * kMB},
    {"code2mark_a_style_name_of_32_MB", Program::kCode2mark, "|es~", "n", ". text\n", 32 * kMB},
    {"code2mark_style_start_codes_only", Program::kCode2mark, "", "|es~p ", "\n", 32 * kMB},
    {"code2mark_a_line_of_bars", Program::kCode2mark, "", "|", "\n", 32 * kMB},
    // A period, a byte of 128 or more and the byte after them become "_".
    {"code2mark_periods_before_high_bytes", Program::kCode2mark, "", ".\xE9z", "\n", 32 * kMB},
    {"code2mark_a_table_row_of_cells", Program::kCode2mark, "|htbs;r:0:0:b:n:a\n", "|>c", "\n|htbe\n",
     32 * kMB},
    {"code2mark_every_byte_value", Program::kCode2mark, "", EveryByteButCtrlZ(), "\x1A" "after", 32 * kMB},
    {"code2mark_empty_lines", Program::kCode2mark, "", "\n", "", 32 * kMB},
};

// `unit` repeated `count` times, built by doubling: a few large copies.
std::string Repeated(const std::string& unit, std::size_t count) {
  std::string text;
  text.reserve(unit.size() * count);
  std::string block = unit;
  for (std::size_t left = count; left > 0; left /= 2, block += block) {
    if (left % 2 == 1) text += block;
    if (left == 1) break;
  }
  return text;
}

std::string Input(const Pathological& p, std::size_t count) {
  return p.prefix + Repeated(p.unit, count) + p.suffix;
}

struct Outcome {
  RunResult result;
  std::string output;
  std::vector<std::string> files;  // what the run leaves in its directory
};

Outcome Convert(const Pathological& p, const std::string& input) {
  const bool mark2code = p.program == Program::kMark2code;
  const std::string program =
      mark2code ? program_runner::ProgramPath("MARK2CODE_PROGRAM", MARK2CODE_BUILT_PATH)
                : program_runner::ProgramPath("CODE2MARK_PROGRAM", CODE2MARK_BUILT_PATH);
  ScratchDirectory dir(p.name);
  WriteFile(dir / "in", input);
  Outcome run;
  run.result = program_runner::RunProgram(program, {"in", "out"}, {dir.path(), "", kTimeLimitSeconds});
  run.files = dir.List();
  if (program_runner::FileExists(dir / "out")) run.output = ReadFile(dir / "out");
  return run;
}

// The output of `count` units as the outputs of `small` and `small + 1` units
// predict it: the second is the first with the text of one unit inserted, and
// each further unit inserts that text again at the same place.
std::string Predicted(const std::string& of_small, const std::string& of_next, std::size_t more) {
  if (of_next.size() < of_small.size()) return {};
  const std::size_t grown = of_next.size() - of_small.size();
  std::size_t at = 0;
  while (at < of_small.size() && of_small[at] == of_next[at]) ++at;
  if (of_next.compare(at + grown, std::string::npos, of_small, at) != 0) return {};
  return of_small.substr(0, at) + Repeated(of_next.substr(at, grown), more) + of_small.substr(at);
}

class PathologicalInput : public testing::TestWithParam<Pathological> {};

TEST_P(PathologicalInput, ConvertsInTimeAsSmallInputsPredict) {
  if (const char* launcher = std::getenv("E2E_LAUNCHER")) {
    GTEST_SKIP() << "inputs of tens of megabytes are not run under the launcher " << launcher
                 << ": each run would take minutes there";
  }
  const Pathological& p = GetParam();
  const std::string version =
      p.program == Program::kMark2code ? "mark2code version 2.0\r\n" : "code2mark version 2.0\r\n";
  const std::vector<std::string> files_left = {"in", "out"};

  // Small runs of 3 and 4 units give the shape of the output.
  constexpr std::size_t kSmall = 3;
  const Outcome small = Convert(p, Input(p, kSmall));
  const Outcome next = Convert(p, Input(p, kSmall + 1));
  for (const Outcome* run : {&small, &next}) {
    ASSERT_EQ(run->result.exit_status, 0);
    ASSERT_EQ(run->result.console, version);
    ASSERT_EQ(run->files, files_left);
  }

  const std::size_t count = (p.bytes - p.prefix.size() - p.suffix.size()) / p.unit.size();
  const std::string input = Input(p, count);
  const Outcome large = Convert(p, input);
  ASSERT_FALSE(large.result.timed_out)
      << (input.size() / kMB) << " MB not converted within " << kTimeLimitSeconds << " s";
  EXPECT_EQ(large.result.exit_status, 0);
  EXPECT_EQ(large.result.console, version);
  EXPECT_EQ(large.files, files_left);
  const std::string predicted = Predicted(small.output, next.output, count - kSmall);
  ASSERT_FALSE(predicted.empty() && !small.output.empty())
      << "the output of " << kSmall + 1 << " units is not that of " << kSmall << " with one more inserted";
  EXPECT_TRUE(large.output == predicted) << case_table::DescribeDifference(predicted, large.output);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PathologicalInput, testing::ValuesIn(kInputs),
                         [](const testing::TestParamInfo<Pathological>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
