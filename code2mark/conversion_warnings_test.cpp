// What code2mark tells after a completed run, from the table of cases: the
// three passes over files in memory, read whole and in small chunks, give
// the same warnings and the same output as the joining pass without them;
// a run that fails tells none.
#include "code2mark/conversion_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_check.h"
#include "in_memory_run.h"
#include "code2mark/pipeline.h"
#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"

namespace code2mark {
namespace {

struct RunResult {
  bool converted = false;
  std::string output;
  std::string console;
  std::string errors;
};

RunResult ConvertInMemory(const std::string& coded, std::size_t chunk,
                          void (*set_up)(platform::MemoryFileSystem&) = nullptr) {
  platform::MemoryFileSystem files(chunk);
  files.Write("in.txt", coded);
  if (set_up != nullptr) set_up(files);
  platform::StringSink console_sink;
  platform::StringSink errors;
  program_frame::Console console(console_sink);
  RunResult run;
  run.converted = ConvertFiles(files, "in.txt", "out.txt", false, console, errors);
  console.Close();
  files.Read("out.txt", &run.output);
  run.console = console_sink.data();
  run.errors = errors.data();
  return run;
}

class WarningCaseTest : public ::testing::TestWithParam<case_table::Case> {};

TEST_P(WarningCaseTest, NotesWhatTheRulesDroppedOrChanged) {
  const case_table::Case& c = GetParam();
  for (std::size_t chunk : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    const RunResult run = ConvertInMemory(c.input, chunk);
    ASSERT_TRUE(run.converted);
    EXPECT_EQ(run.errors, c.expected) << case_table::DescribeDifference(c.expected, run.errors);
    EXPECT_EQ(run.console, "code2mark version 2.0\r\n");
    EXPECT_TRUE(run.output == ConvertCodesFile(c.input, false)) << "the warnings changed the output";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, WarningCaseTest,
                         ::testing::ValuesIn(case_table::CaseRows("code2mark_warnings.txt")),
                         case_table::RowName);

TEST(ConversionWarningsTest, ARunThatFailsTellsNoWarnings) {
  const std::string coded("a\0b\r\nc.\xE9" "d\r\ne\x1A" "f", 14);
  const RunResult run = ConvertInMemory(coded, 0, [](platform::MemoryFileSystem& files) {
    files.FaultsOf("out.txt").close_fails = true;
  });
  EXPECT_FALSE(run.converted);
  // Only the reason of the failure, no warning.
  EXPECT_EQ(run.errors.find("warning"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(": cannot write 'out.txt'"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace code2mark
