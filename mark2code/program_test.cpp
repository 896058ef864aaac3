// The outcome of a run as the exit status shows it: a console that cannot be
// written to fails the run, and a command line without even a program name
// is one without an output name.
#include "mark2code/program.h"

#include <gtest/gtest.h>

#include "textstream/memory_stream.h"

namespace mark2code {
namespace {

// Runs mark2code's command line `args` with its console on `console_sink`
// and returns the exit status, as main does.
int ExitStatusOf(const std::vector<std::string>& args, textstream::StringSink& console_sink) {
  textstream::StringSink errors;
  textstream::TextWriter console(console_sink);
  textstream::Outcome outcome = Run(ParseCommandLine(args), console, errors);
  return textstream::ExitStatus(outcome, console.Close());
}

TEST(ProgramTest, AListingToAConsoleThatFailsIsAFailure) {
  textstream::StringSink console;
  console.FailAtWrite(1);
  EXPECT_EQ(ExitStatusOf({"mark2code", "?"}, console), 1);

  textstream::StringSink closing_fails;
  closing_fails.FailAtClose();
  EXPECT_EQ(ExitStatusOf({"mark2code", "??"}, closing_fails), 1);

  textstream::StringSink works;
  EXPECT_EQ(ExitStatusOf({"mark2code", "?"}, works), 0);
  EXPECT_TRUE(works.closed());
}

TEST(ProgramTest, NoArgumentsAtAllMeansNoOutputName) {
  textstream::StringSink console;
  EXPECT_EQ(ExitStatusOf({}, console), 1);
  EXPECT_EQ(console.data(), "\r\nNull output file name.\r\n");
}

}  // namespace
}  // namespace mark2code
