// Both converters writing to a full disk and reading a file that cannot be
// read, one row a run: /dev/full as the output file and as standard output,
// on every path that writes to the console, and /proc/self/mem as the input.
// Each run ends with status 1, its message where the console can take it, and
// only the files of its row left.
#include <optional>
#include <string>
#include <vector>

#include "hostile_run.h"

namespace hostile {
namespace {

const char kMarkupInput[] = "<p>x\n";
const char kCodedInput[] = "|es~para. Hello\nworld|ee~para.\n";

enum class Converter { kMark2code, kCode2mark };

struct DeviceRun {
  const char* name;
  Converter program;
  std::vector<std::string> args;
  const char* stdout_path;                 // "" for the console captured
  std::optional<std::string> console;      // when the console is captured
  std::string changes;                     // of the folder, after the run
  std::vector<std::pair<std::string, std::string>> files;  // and their bytes
};

void PrintTo(const DeviceRun& row, std::ostream* out) { *out << row.name; }

const DeviceRun kRuns[] = {
    {"Mark2codeOutputToAFullDisk", Converter::kMark2code, {"in.txt", "/dev/full"}, "",
     kMark2codeVersion + ToCrLf("\nCannot write file: /dev/full\n"), "", {}},
    // The conversion itself is whole; only the console cannot be written.
    {"Mark2codeConsoleToAFullDisk", Converter::kMark2code, {"in.txt", "out.bru"}, "/dev/full",
     std::nullopt, "+ out.bru\n", {{"out.bru", "|es~para.x\r\n"}}},
    {"Mark2codeListingToAFullDisk", Converter::kMark2code, {"?"}, "/dev/full", std::nullopt, "", {}},
    {"Mark2codeNoFileNamesToAFullDisk", Converter::kMark2code, {}, "/dev/full", std::nullopt, "", {}},
    // The program's own memory at address 0 opens as a file but cannot be
    // read: the first block is read before anything is opened for writing.
    {"Mark2codeInputThatCannotBeRead", Converter::kMark2code, {"/proc/self/mem", "out.bru"}, "",
     ToCrLf("\nCannot read file: /proc/self/mem\n"), "", {}},
    {"Code2markOutputToAFullDisk", Converter::kCode2mark, {"in.bru", "/dev/full"}, "",
     kCode2markVersion + ToCrLf("\nCannot write file: /dev/full\n"), "+ zq67.txt\n+ zq69.txt\n", {}},
    {"Code2markConsoleToAFullDisk", Converter::kCode2mark, {"in.bru", "out.txt"}, "/dev/full",
     std::nullopt, "+ out.txt\n", {{"out.txt", ToCrLf("  \n<p para>Hello world</p para>  \n\n")}}},
    {"Code2markHelpLineToAFullDisk", Converter::kCode2mark, {"?"}, "/dev/full", std::nullopt, "", {}},
    {"Code2markInputThatCannotBeRead", Converter::kCode2mark, {"/proc/self/mem", "out.txt"}, "",
     ToCrLf("\nCannot read file: /proc/self/mem\n"), "", {}},
};

using DeviceFileTest = HostileTableTest<DeviceRun>;

TEST_P(DeviceFileTest, FailsWithStatusOneAndLeavesOnlyItsFiles) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxFiles, "/dev/full and /proc/self/mem");
  const DeviceRun& row = GetParam();
  const bool mark2code = row.program == Converter::kMark2code;
  Write(mark2code ? "in.txt" : "in.bru", mark2code ? kMarkupInput : kCodedInput);
  auto before = Snap();
  auto r = Run(mark2code ? Mark2code() : Code2mark(), row.args, row.stdout_path);
  EXPECT_EQ(r.exit_status, 1);
  if (row.console) {
    EXPECT_EQ(r.console, *row.console);
  }
  EXPECT_EQ(ChangesSince(before), row.changes);
  for (const auto& [name, bytes] : row.files) EXPECT_EQ(Read(name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Runs, DeviceFileTest, ::testing::ValuesIn(kRuns), RowName());

}  // namespace
}  // namespace hostile
