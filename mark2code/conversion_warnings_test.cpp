// What mark2code tells after a completed run, from the table of cases: the
// core fed whole and in small chunks notes the same warnings and writes the
// same coded text as without them, and the warnings of the lines of a text
// cut in two, merged in order, are those of the whole text.
#include "mark2code/conversion_warnings.h"

#include <gtest/gtest.h>

#include "in_memory_run.h"

#include <string>
#include <vector>

#include "case_check.h"
#include "mark2code/command_line.h"
#include "mark2code/markup_converter.h"
#include "mark2code/program.h"
#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"
#include "program_frame/program_run.h"

namespace mark2code {
namespace {

struct Converted {
  std::string coded;
  std::string errors;
};

Converted ConvertWithWarnings(const std::string& raw, std::size_t chunk, bool noting) {
  platform::StringSource source(raw, chunk);
  textstream::TextReader reader(source);
  platform::StringSink sink;
  textstream::TextWriter out(sink);
  ConversionWarnings warnings;
  ConvertMarkup(reader, out, noting ? &warnings : nullptr);
  EXPECT_TRUE(out.Close());
  platform::StringSink errors;
  ReportWarnings(warnings, "in.txt", errors);
  return {sink.data(), errors.data()};
}

std::string Report(const ConversionWarnings& warnings) {
  platform::StringSink errors;
  ReportWarnings(warnings, "in.txt", errors);
  return errors.data();
}

class WarningCaseTest : public ::testing::TestWithParam<case_table::Case> {};

TEST_P(WarningCaseTest, NotesWhatTheRulesDroppedOrChanged) {
  const case_table::Case& c = GetParam();
  const std::string plain = ConvertWithWarnings(c.input, 0, false).coded;
  for (std::size_t chunk : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    const Converted noted = ConvertWithWarnings(c.input, chunk, true);
    EXPECT_EQ(noted.errors, c.expected) << case_table::DescribeDifference(c.expected, noted.errors);
    EXPECT_TRUE(noted.coded == plain) << "noting the warnings changed the coded text";
  }
}

// The planned conversion of a text in parts: each part's lines numbered from
// 1, the warnings merged in order. Only where no Ctrl-Z ends the text, as the
// parts are decoded text, and where no more than ten tags are told.
TEST_P(WarningCaseTest, PartsOfTheTextMergeIntoTheWarningsOfTheWhole) {
  const case_table::Case& c = GetParam();
  if (c.input.find('\x1A') != std::string::npos) GTEST_SKIP() << "a Ctrl-Z ends the text";
  ConversionWarnings whole;
  ConvertMarkupText(c.input, &whole);
  if (whole.unknown_tags.others().count != 0) GTEST_SKIP() << "more than ten tags";
  for (std::size_t cut = 0; cut <= c.input.size(); ++cut) {
    if (cut != 0 && c.input[cut - 1] != '\n') continue;
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    ConversionWarnings first;
    ConversionWarnings second;
    ConvertMarkupText(c.input.substr(0, cut), &first);
    ConvertMarkupText(c.input.substr(cut), &second);
    first.Merge(second);
    EXPECT_EQ(Report(first), Report(whole));
    EXPECT_EQ(first.text.line, whole.text.line);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, WarningCaseTest,
                         ::testing::ValuesIn(case_table::CaseRows("mark2code_warnings.txt")),
                         case_table::RowName);

TEST(ConversionWarningsTest, ARunThatFailsTellsNoWarnings) {
  platform::MemoryFileSystem files;
  files.Write("in.txt", std::string("<foo>a\0b\r\nc\x1A" "d", 13));
  files.FaultsOf("out.bru").close_fails = true;
  platform::StringSink console;
  platform::StringSink errors;
  const std::vector<std::string> args = {"mark2code", "in.txt", "out.bru"};
  auto status = [&] {
    return program_frame::RunProgram(ParseCommandLine, mark2code::Run, args, files, console, errors)
        .status;
  };
  EXPECT_EQ(status(), 1);
  // Only the reason of the failure, no warning.
  EXPECT_EQ(errors.data().find("warning"), std::string::npos) << errors.data();
  EXPECT_NE(errors.data().find(": cannot write '"), std::string::npos) << errors.data();
  // The same run that completes tells them.
  files.FaultsOf("out.bru").close_fails = false;
  EXPECT_EQ(status(), 0);
  EXPECT_NE(errors.data(), "");
}

// However many tags a text holds, the warnings hold ten and a tally.
TEST(ConversionWarningsTest, ManyDistinctTagsKeepTheWarningsSmall) {
  std::string markup;
  for (int i = 0; i < 20000; ++i) markup += "<p>x <tag" + std::to_string(i) + "> y\n";
  ConversionWarnings warnings;
  ConvertMarkupText(markup, &warnings);
  EXPECT_EQ(warnings.unknown_tags.size(), program_frame::DistinctTexts::kKept);
  EXPECT_EQ(warnings.unknown_tags.others().count, 20000u - program_frame::DistinctTexts::kKept);
  EXPECT_EQ(warnings.unknown_tags.others().first_line, 11u);
}

}  // namespace
}  // namespace mark2code
