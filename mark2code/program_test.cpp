// The outcome of a run as the exit status shows it: a console that cannot be
// written to fails the run, and a command line without even a program name
// is one without an output name.
#include "mark2code/program.h"

#include <gtest/gtest.h>

#include "textstream/memory_stream.h"

namespace mark2code {
namespace {

TEST(ProgramTest, AListingToAConsoleThatFailsIsAFailure) {
  textstream::StringSink errors;
  textstream::StringSink console;
  console.FailAtWrite(1);
  EXPECT_EQ(RunMark2Code({"mark2code", "?"}, console, errors), Outcome::kFailed);

  textstream::StringSink closing_fails;
  closing_fails.FailAtClose();
  EXPECT_EQ(RunMark2Code({"mark2code", "??"}, closing_fails, errors), Outcome::kFailed);

  textstream::StringSink works;
  EXPECT_EQ(RunMark2Code({"mark2code", "?"}, works, errors), Outcome::kListed);
  EXPECT_TRUE(works.closed());
}

TEST(ProgramTest, NoArgumentsAtAllMeansNoOutputName) {
  textstream::StringSink errors;
  textstream::StringSink console;
  EXPECT_EQ(RunMark2Code({}, console, errors), Outcome::kFailed);
  EXPECT_EQ(console.data(), "\r\nNull output file name.\r\n");
}

}  // namespace
}  // namespace mark2code
