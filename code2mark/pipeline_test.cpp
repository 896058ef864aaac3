// code2mark's run over its files, on files held in memory: each file failing
// in each way it can (opening, reading, writing, closing), the folder's lock
// refused, and the names refused; the console, the reason on standard error
// and the files each run leaves.
#include "code2mark/pipeline.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "code2mark/command_line.h"
#include "code2mark/program.h"
#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"
#include "program_frame/program_run.h"

namespace code2mark {
namespace {

using Faults = platform::MemoryFileSystem::Faults;

const char kCoded[] = "|es~para. Hello\r\nworld|ee~para.\r\n";
const char kMarkup[] = "  \r\n<p para>Hello world</p para>  \r\n\r\n";
const std::string kVersion = "code2mark version 2.0\r\n";

// A book of some 100 KB of short elements: the joining pass writes blocks
// of "zq67.txt" long before it ends, so that the translation pass, where it
// runs at the same time, reads and writes while the joining pass still runs.
std::string LongBook() {
  std::string book;
  for (int i = 0; i < 4000; ++i) book += "|es~para. Line " + std::to_string(i) + "|ee~para.\r\n";
  return book;
}

struct Row {
  const char* what;
  std::function<void(platform::MemoryFileSystem&)> set_up;
  std::string console;
  std::vector<std::string> left;  // the files after the run
  std::string errors = "";
  std::vector<std::string> args = {"code2mark", "in.bru", "out.txt"};
};

// The reason line for a failure, with the memory's error in the system's words.
std::string Reason(const std::string& what, int error, bool temp = false) {
  return "code2mark: cannot " + what + (temp ? " in the current folder: " : ": ") +
         platform::SystemReason(platform::ErrnoError(error)) + "\n";
}

// Every way a run can end, each with what it must show and leave.
std::vector<Row> Rows() {
  auto fault = [](const char* name, void (*set)(Faults&)) {
    return [name, set](platform::MemoryFileSystem& files) { set(files.FaultsOf(name)); };
  };
  const std::vector<std::string> input_only = {"in.bru"};
  const std::vector<std::string> after_join = {"in.bru", "zq67.txt"};
  const std::vector<std::string> after_translation = {"in.bru", "zq67.txt", "zq69.txt"};
  const std::vector<std::string> after_all = {"in.bru", "out.txt", "zq67.txt", "zq69.txt"};
  return {
      {"completed", nullptr, kVersion, {"in.bru", "out.txt"}},
      {"input missing",
       [](platform::MemoryFileSystem& files) { files.Remove("in.bru"); },
       "\r\nCannot open input bru file: in.bru\r\n",
       {},
       Reason("open 'in.bru'", ENOENT)},
      {"input cannot be opened", fault("in.bru", [](Faults& f) { f.open_fails = true; }),
       "\r\nCannot open input bru file: in.bru\r\n", input_only, Reason("open 'in.bru'", EACCES)},
      {"lock refused",
       [](platform::MemoryFileSystem& files) {
         files.SetLockStatus(platform::FolderLock::Status::kCannotLock);
       },
       "\r\nCannot lock temp file: zq67.txt\r\n", input_only,
       Reason("lock 'zq67.txt'", ENOLCK, true)},
      // A "zq67.txt" that is no file of this run's (another user's, or one
      // with another name) is refused where the run would make it: after
      // what the names and the input show.
      {"zq67 not this run's own",
       [](platform::MemoryFileSystem& files) {
         files.SetLockStatus(platform::FolderLock::Status::kNotPrivate);
       },
       "\r\nCannot open temp output file: zq67.txt\r\n", input_only,
       Reason("create 'zq67.txt'", ENOLCK, true)},
      {"zq67 not this run's own, the input's read fails first",
       [](platform::MemoryFileSystem& files) {
         files.SetLockStatus(platform::FolderLock::Status::kNotPrivate);
         files.FaultsOf("in.bru").read_fails_after = 10;
       },
       "\r\nCannot read file: in.bru\r\n", input_only, Reason("read 'in.bru'", EIO)},
      {"zq67 not this run's own, the output the input",
       [](platform::MemoryFileSystem& files) {
         files.SetLockStatus(platform::FolderLock::Status::kNotPrivate);
       },
       "\r\nInput and output are the same file: ./in.bru\r\n",
       input_only,
       "",
       {"code2mark", "in.bru", "./in.bru"}},
      {"output names a temp file",
       nullptr,
       "\r\nInput or output file is a temp file: ./zq69.txt\r\n",
       input_only,
       "",
       {"code2mark", "in.bru", "./zq69.txt"}},
      {"output is the input",
       nullptr,
       "\r\nInput and output are the same file: ./in.bru\r\n",
       input_only,
       "",
       {"code2mark", "in.bru", "./in.bru"}},
      {"zq67 cannot be created", fault("zq67.txt", [](Faults& f) { f.create_fails = true; }),
       "\r\nCannot open temp output file: zq67.txt\r\n", input_only,
       Reason("create 'zq67.txt'", EACCES, true)},
      {"input read fails in the first block",
       fault("in.bru", [](Faults& f) { f.read_fails_after = 10; }),
       "\r\nCannot read file: in.bru\r\n", input_only, Reason("read 'in.bru'", EIO)},
      {"input read fails after the first block",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", "|es~para. " + std::string(70000, 'x') + "\r\n");
         files.FaultsOf("in.bru").read_fails_after = 66000;
       },
       kVersion + "\r\nCannot read file: in.bru\r\n", after_join, Reason("read 'in.bru'", EIO)},
      {"zq67 write fails", fault("zq67.txt", [](Faults& f) { f.write_fails_after = 5; }),
       kVersion + "\r\nCannot write file: zq67.txt\r\n", after_join,
       Reason("write 'zq67.txt'", ENOSPC, true)},
      {"zq67 close fails", fault("zq67.txt", [](Faults& f) { f.close_fails = true; }),
       kVersion + "\r\nCannot write file: zq67.txt\r\n", after_join,
       Reason("write 'zq67.txt'", EIO, true)},
      {"zq67 cannot be read back", fault("zq67.txt", [](Faults& f) { f.open_fails = true; }),
       kVersion + "cannot open temp file.\r\n", after_join,
       Reason("open 'zq67.txt'", EACCES, true)},
      {"zq69 cannot be created", fault("zq69.txt", [](Faults& f) { f.create_fails = true; }),
       kVersion + "\r\nCannot open temp output file: zq69.txt\r\n", after_join,
       Reason("create 'zq69.txt'", EACCES, true)},
      {"zq67 read fails", fault("zq67.txt", [](Faults& f) { f.read_fails_after = 5; }),
       kVersion + "\r\nCannot read file: zq67.txt\r\n", after_translation,
       Reason("read 'zq67.txt'", EIO, true)},
      {"zq69 write fails", fault("zq69.txt", [](Faults& f) { f.write_fails_after = 5; }),
       kVersion + "\r\nCannot write file: zq69.txt\r\n", after_translation,
       Reason("write 'zq69.txt'", ENOSPC, true)},
      {"zq69 close fails", fault("zq69.txt", [](Faults& f) { f.close_fails = true; }),
       kVersion + "\r\nCannot write file: zq69.txt\r\n", after_translation,
       Reason("write 'zq69.txt'", EIO, true)},
      {"zq69 cannot be read back", fault("zq69.txt", [](Faults& f) { f.open_fails = true; }),
       kVersion + "\r\nCannot open temp output file: zq69.txt\r\n", after_translation,
       Reason("open 'zq69.txt'", EACCES, true)},
      {"zq67 read fails, a long book",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", LongBook());
         files.FaultsOf("zq67.txt").read_fails_after = 70000;
       },
       kVersion + "\r\nCannot read file: zq67.txt\r\n", after_translation,
       Reason("read 'zq67.txt'", EIO, true)},
      {"zq69 write fails, a long book",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", LongBook());
         files.FaultsOf("zq69.txt").write_fails_after = 5;
       },
       kVersion + "\r\nCannot write file: zq69.txt\r\n", after_translation,
       Reason("write 'zq69.txt'", ENOSPC, true)},
      // Where both passes fail, the joining pass's failure is told, as in
      // turn, also where the translation pass failed first.
      {"input read fails, and zq67 read fails before, a long book",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", LongBook());
         files.FaultsOf("in.bru").read_fails_after = 90000;
         files.FaultsOf("zq67.txt").read_fails_after = 5;
       },
       kVersion + "\r\nCannot read file: in.bru\r\n", after_join, Reason("read 'in.bru'", EIO)},
      {"zq67 write fails, and zq69 write fails before, a long book",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", LongBook());
         files.FaultsOf("zq67.txt").write_fails_after = 90000;
         files.FaultsOf("zq69.txt").write_fails_after = 5;
       },
       kVersion + "\r\nCannot write file: zq67.txt\r\n", after_join,
       Reason("write 'zq67.txt'", ENOSPC, true)},
      {"zq67 close fails, and zq69 cannot be created, a long book",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", LongBook());
         files.FaultsOf("zq67.txt").close_fails = true;
         files.FaultsOf("zq69.txt").create_fails = true;
       },
       kVersion + "\r\nCannot write file: zq67.txt\r\n", after_join,
       Reason("write 'zq67.txt'", EIO, true)},
      {"input read fails, and zq67 cannot be read back, a long book",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", LongBook());
         files.FaultsOf("in.bru").read_fails_after = 90000;
         files.FaultsOf("zq67.txt").open_fails = true;
       },
       kVersion + "\r\nCannot read file: in.bru\r\n", after_join, Reason("read 'in.bru'", EIO)},
      {"zq69 cannot be created, and zq67 read fails, a long book",
       [](platform::MemoryFileSystem& files) {
         files.Write("in.bru", LongBook());
         files.FaultsOf("zq69.txt").create_fails = true;
         files.FaultsOf("zq67.txt").read_fails_after = 5;
       },
       kVersion + "\r\nCannot open temp output file: zq69.txt\r\n", after_join,
       Reason("create 'zq69.txt'", EACCES, true)},
      {"output cannot be created", fault("out.txt", [](Faults& f) { f.create_fails = true; }),
       kVersion + "\r\nCannot open output file: out.txt\r\n", after_translation,
       Reason("create 'out.txt'", EACCES)},
      {"zq69 read fails", fault("zq69.txt", [](Faults& f) { f.read_fails_after = 5; }),
       kVersion + "\r\nCannot read file: zq69.txt\r\n", after_all,
       Reason("read 'zq69.txt'", EIO, true)},
      {"output write fails", fault("out.txt", [](Faults& f) { f.write_fails_after = 5; }),
       kVersion + "\r\nCannot write file: out.txt\r\n", after_all,
       Reason("write 'out.txt'", ENOSPC)},
      {"output close fails", fault("out.txt", [](Faults& f) { f.close_fails = true; }),
       kVersion + "\r\nCannot write file: out.txt\r\n", after_all, Reason("write 'out.txt'", EIO)},
  };
}

// What one run showed and left.
struct Ending {
  program_frame::Outcome outcome;
  std::string console;
  std::string errors;
  std::map<std::string, std::string> files;
};

// True where the joining pass fails. Where the translation pass ran beside
// it, "zq69.txt" may then be left too, with part of a translation.
bool JoinPassFails(const Row& row) {
  return row.console.find("Cannot read file: in.bru") != std::string::npos ||
         row.console.find("Cannot write file: zq67.txt") != std::string::npos;
}

// Runs `row` with the passes and their file work in turn, or overlapped:
// each pass's input read ahead and its output written behind on threads of
// their own, and the first two passes at once. In blocks of `block` bytes
// (0: the program's own, through its command line), each pass's lines in
// chunks as `chunks` says. Where the joining pass fails, a "zq69.txt" of the
// overlapped run is left out of the files.
Ending RunRow(const Row& row, bool overlapped, std::size_t block = 0,
              const textstream::ChunkSettings& chunks = textstream::ChunkSettings()) {
  platform::MemoryFileSystem files;
  files.OverlapFileWork(overlapped);
  files.Write("in.bru", kCoded);
  if (row.set_up) row.set_up(files);
  platform::StringSink console_sink;
  platform::StringSink errors;
  Ending ending;
  if (block == 0) {
    const program_frame::RunEnd end = program_frame::RunProgram(
        ParseCommandLine, code2mark::Run, row.args, files, console_sink, errors);
    ending.outcome =
        end.status == 0 ? program_frame::Outcome::kDone : program_frame::Outcome::kFailed;
  } else {
    program_frame::Console console(console_sink);
    ending.outcome =
        ConvertFiles(files, row.args[1], row.args[2], false, console, errors, block, chunks)
            ? program_frame::Outcome::kDone
            : program_frame::Outcome::kFailed;
    EXPECT_TRUE(console.Close());
  }
  ending.console = console_sink.data();
  ending.errors = errors.data();
  ending.files = files.files();
  if (overlapped && JoinPassFails(row)) ending.files.erase("zq69.txt");
  return ending;
}

TEST(PipelineTest, EachFailureEndsTheRunWithItsMessageAndLeavesItsFiles) {
  for (bool overlapped : {false, true}) {
    for (const Row& row : Rows()) {
      SCOPED_TRACE(std::string(row.what) + (overlapped ? ", overlapped" : ", in turn"));
      const Ending ending = RunRow(row, overlapped);
      const bool completed = row.console == kVersion;
      EXPECT_EQ(ending.outcome,
                completed ? program_frame::Outcome::kDone : program_frame::Outcome::kFailed);
      EXPECT_EQ(ending.console, row.console);
      EXPECT_EQ(ending.errors, row.errors);
      std::vector<std::string> names;
      for (const auto& file : ending.files) names.push_back(file.first);
      EXPECT_EQ(names, row.left);
      auto input = ending.files.find("in.bru");
      if (input != ending.files.end() && input->second.size() < 1000) {
        EXPECT_EQ(input->second, kCoded);
      }
      auto output = ending.files.find("out.txt");
      if (completed && output != ending.files.end()) {
        EXPECT_EQ(output->second, kMarkup);
      }
    }
  }
}

// Reading ahead, writing behind and the first two passes at once leave
// every file byte for byte as the passes in turn do, after each failure and
// in blocks of every size: what a failed write kept, and the temp files
// written before a failure ("zq69.txt" aside where the joining pass fails).
TEST(PipelineTest, OverlappedFileWorkEndsAndLeavesTheFilesAsInTurn) {
  for (std::size_t block : {1, 3, 7, 64 * 1024}) {
    for (const Row& row : Rows()) {
      // A long book a byte or three at a time takes long: it is run in
      // blocks of 7 bytes and more.
      if (block < 7 && std::string(row.what).find("a long book") != std::string::npos) continue;
      SCOPED_TRACE(std::string(row.what) + ", block " + std::to_string(block));
      const Ending in_turn = RunRow(row, false, block);
      const Ending overlapped = RunRow(row, true, block);
      EXPECT_EQ(overlapped.outcome, in_turn.outcome);
      EXPECT_EQ(overlapped.console, in_turn.console);
      EXPECT_EQ(overlapped.errors, in_turn.errors);
      EXPECT_TRUE(overlapped.files == in_turn.files);
    }
  }
}

// Each pass's lines converted in chunks on several threads, tiny ones with
// their modes guessed wrong, leave every file byte for byte as the passes in
// turn do, after each failure, in blocks of every size, with the file work
// in turn or overlapped.
TEST(PipelineTest, ChunkedPassesEndAndLeaveTheFilesAsInTurn) {
  textstream::ChunkSettings tiny;
  tiny.chunk_size = 1;
  tiny.workers = 3;
  tiny.guess_every_row = true;
  textstream::ChunkSettings gathered_or_as_read;
  gathered_or_as_read.chunk_size = 5;
  gathered_or_as_read.longest_chunk = 9;
  gathered_or_as_read.workers = 2;
  for (const textstream::ChunkSettings& chunks : {tiny, gathered_or_as_read}) {
    for (std::size_t block : {1, 3, 64 * 1024}) {
      for (bool overlapped : {false, true}) {
        for (const Row& row : Rows()) {
          SCOPED_TRACE(std::string(row.what) + ", block " + std::to_string(block) + ", chunks of " +
                       std::to_string(chunks.chunk_size) + (overlapped ? ", overlapped" : ""));
          const Ending in_turn = RunRow(row, false, block);
          const Ending chunked = RunRow(row, overlapped, block, chunks);
          EXPECT_EQ(chunked.outcome, in_turn.outcome);
          EXPECT_EQ(chunked.console, in_turn.console);
          EXPECT_EQ(chunked.errors, in_turn.errors);
          EXPECT_TRUE(chunked.files == in_turn.files);
        }
      }
    }
  }
}

}  // namespace
}  // namespace code2mark
