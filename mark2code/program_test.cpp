// The outcome of a run as the exit status shows it: a console that cannot be
// written to fails the run, a command line without even a program name is
// one without an output name, and each file failing in each way it can, on
// files held in memory, ends the run with its message.
#include "mark2code/program.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"
#include "program_frame/program_run.h"

namespace mark2code {
namespace {

// Runs mark2code's command line `args` with its console on `console_sink`
// in the programs' one frame and returns the exit status.
int ExitStatusOf(const std::vector<std::string>& args, platform::StringSink& console_sink) {
  // The file system starts empty and the error text is dropped, so this helper suits only runs
  // judged by their exit status and console bytes.
  platform::MemoryFileSystem files;
  platform::StringSink errors;
  return program_frame::RunProgram(ParseCommandLine, mark2code::Run, args, files, console_sink,
                                   errors)
      .status;
}

// Run returns kDone for a listing whatever becomes of its writes, so the status of 1 has to come
// from the frame noticing that the console failed.
TEST(ProgramTest, AListingToAConsoleThatFailsIsAFailure) {
  platform::StringSink console;
  console.FailAtWrite(1);
  EXPECT_EQ(ExitStatusOf({"mark2code", "?"}, console), 1);

  // Here the writes succeed and only the close fails, which a check made before closing would not
  // notice.
  platform::StringSink closing_fails;
  closing_fails.FailAtClose();
  EXPECT_EQ(ExitStatusOf({"mark2code", "??"}, closing_fails), 1);

  // The counterpart to the two failures: a working console gives 0, and the frame has closed the
  // sink by the time it returns.
  platform::StringSink works;
  EXPECT_EQ(ExitStatusOf({"mark2code", "?"}, works), 0);
  EXPECT_TRUE(works.closed());
}

// The whole console text is compared, which also shows that no version line comes before the
// message: that line is written only once an output has been created.
TEST(ProgramTest, NoArgumentsAtAllMeansNoOutputName) {
  platform::StringSink console;
  EXPECT_EQ(ExitStatusOf({}, console), 1);
  EXPECT_EQ(console.data(), "\r\nNull output file name.\r\n");
}

TEST(ProgramTest, EachFailureOfAFileEndsTheRunWithItsMessage) {
  // ConvertInto writes this line right after creating the output, so a row expects it exactly
  // where in.bru is among the files left.
  const std::string version = "mark2code version 2.0\r\n";
  // Builds the line expected on the error sink: reason("open 'in.txt'", ENOENT) gives "mark2code:
  // cannot open 'in.txt': ", the system's text for the error and a line feed, not the console's CR
  // LF.
  auto reason = [](const std::string& what, int error) {
    return "mark2code: cannot " + what + ": " +
           platform::SystemReason(platform::ErrnoError(error)) + "\n";
  };
  struct Row {
    const char* what;
    // Null leaves the file system as prepared, with in.txt and no faults.
    void (*set_up)(platform::MemoryFileSystem&);
    std::string console;
    // Names of the files present after the run, in the order the file system lists them; in.bru is
    // absent where the run was refused before creating it.
    std::vector<std::string> left;
    std::string errors = "";
    std::string output = "in.bru";
  } rows[] = {
      {"completed", nullptr, version, {"in.bru", "in.txt"}},
      {"input missing",
       [](platform::MemoryFileSystem& f) { f.Remove("in.txt"); },
       "\r\nCannot open input bts file: in.txt\r\n",
       {},
       reason("open 'in.txt'", ENOENT)},
      {"input cannot be opened",
       [](platform::MemoryFileSystem& f) { f.FaultsOf("in.txt").open_fails = true; },
       "\r\nCannot open input bts file: in.txt\r\n",
       {"in.txt"},
       reason("open 'in.txt'", EACCES)},
      {"output is the input",
       nullptr,
       "\r\nInput and output are the same file: ./in.txt\r\n",
       {"in.txt"},
       "",
       "./in.txt"},
      {"output cannot be created",
       [](platform::MemoryFileSystem& f) { f.FaultsOf("in.bru").create_fails = true; },
       "\r\nCannot open temp output file: in.bru\r\n",
       {"in.txt"},
       reason("create 'in.bru'", EACCES)},
      {"input read fails in the first block",
       [](platform::MemoryFileSystem& f) { f.FaultsOf("in.txt").read_fails_after = 4; },
       "\r\nCannot read file: in.txt\r\n",
       {"in.txt"},
       reason("read 'in.txt'", EIO)},
      {"input read fails after the first block",
       [](platform::MemoryFileSystem& f) {
         // The text has to outlast the first block and the fault has to lie beyond it: failing
         // during screening would end the run before the output exists, as in the row above.
         f.Write("in.txt", std::string(70000, 'x') + "\r\n");
         f.FaultsOf("in.txt").read_fails_after = 66000;
       },
       version + "\r\nCannot read file: in.txt\r\n",
       {"in.bru", "in.txt"},
       reason("read 'in.txt'", EIO)},
      {"output write fails",
       [](platform::MemoryFileSystem& f) { f.FaultsOf("in.bru").write_fails_after = 4; },
       version + "\r\nCannot write file: in.bru\r\n",
       {"in.bru", "in.txt"},
       reason("write 'in.bru'", ENOSPC)},
      {"output close fails",
       [](platform::MemoryFileSystem& f) { f.FaultsOf("in.bru").close_fails = true; },
       version + "\r\nCannot write file: in.bru\r\n",
       {"in.bru", "in.txt"},
       reason("write 'in.bru'", EIO)},
      {"input read and output write fail",
       [](platform::MemoryFileSystem& f) {
         f.Write("in.txt", std::string(70000, 'x') + "\r\n");
         f.FaultsOf("in.txt").read_fails_after = 66000;
         // Read and write results are both looked at after the output is closed, so neither
         // failure hides the other; the read is told first.
         f.FaultsOf("in.bru").write_fails_after = 0;
       },
       version + "\r\nCannot read file: in.txt\r\n\r\nCannot write file: in.bru\r\n",
       {"in.bru", "in.txt"},
       reason("read 'in.txt'", EIO) + reason("write 'in.bru'", ENOSPC)},
  };
  // On one thread, and in chunks (of a few characters, from rows guessed
  // wrong) for every input longer than one.
  ChunkSettings small_chunks;
  // The usual input has 17 bytes, and 17 > 5 makes it worth cutting even though it fits in its
  // first block.
  small_chunks.chunk_size = 5;
  small_chunks.workers = 2;
  small_chunks.guess_every_row = true;
  for (const Row& row : rows) {
    for (const ChunkSettings& chunks : {ChunkSettings(), small_chunks}) {
    SCOPED_TRACE(row.what + std::string(chunks.workers == 0 ? "" : ", in chunks"));
    // Fresh files for each pass, since faults and an in.bru left by the first pass would spoil the
    // second.
    platform::MemoryFileSystem files;
    files.Write("in.txt", "<h1>Title\r\nbody\r\n");
    // Runs after in.txt is written, because some rows remove or overwrite it.
    if (row.set_up) row.set_up(files);
    platform::StringSink console_sink;
    platform::StringSink errors;
    program_frame::Console console(console_sink);
    CommandLine request = ParseCommandLine({"mark2code", "in.txt", row.output});
    request.chunks = chunks;
    program_frame::Outcome outcome = mark2code::Run(request, files, console, errors);
    // Run leaves the console open for its caller; without the frame, the test closes it before
    // comparing the bytes.
    ASSERT_TRUE(console.Close());
    // Only the completed row expects the version line and nothing more; any further message means
    // a failed run.
    EXPECT_EQ(outcome, row.console == version ? program_frame::Outcome::kDone
                                              : program_frame::Outcome::kFailed);
    EXPECT_EQ(console_sink.data(), row.console);
    EXPECT_EQ(errors.data(), row.errors);
    std::vector<std::string> names;
    for (const auto& file : files.files()) names.push_back(file.first);
    EXPECT_EQ(names, row.left);
    }
  }
  // The rows compare messages and file names only, so one plain run checks the converted text.
  platform::MemoryFileSystem files;
  files.Write("in.txt", "<h1>Title\r\nbody\r\n");
  platform::StringSink console_sink;
  platform::StringSink errors;
  program_frame::Console console(console_sink);
  mark2code::Run(ParseCommandLine({"mark2code", "in.txt", "in.bru"}), files, console, errors);
  std::string output;
  ASSERT_TRUE(files.Read("in.bru", &output));
  // The second line has no tag, yet begins with the heading's code again, then a space; both lines
  // keep their CR LF.
  EXPECT_EQ(output, "|es~h1. Title\r\n|es~h1.  body\r\n");
}

}  // namespace
}  // namespace mark2code
