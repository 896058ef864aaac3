// Every message either program says on the console, each with the kind the
// run hands back beside it (the web page words a message by its kind alone),
// run through the programs' one frame on files held in memory: the kind, the
// message's line as said, and the exit status.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "code2mark/command_line.h"
#include "code2mark/program.h"
#include "mark2code/command_line.h"
#include "mark2code/program.h"
#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"
#include "program_frame/console.h"
#include "program_frame/program_run.h"

namespace {

using platform::MemoryFileSystem;
using program_frame::MessageKind;

// Files held in memory where creating the name `exhausted` runs out of memory.
class ExhaustedFiles : public MemoryFileSystem {
 public:
  explicit ExhaustedFiles(std::string exhausted) : exhausted_(std::move(exhausted)) {}
  std::unique_ptr<platform::ByteSink> Create(const std::string& path) override {
    if (path == exhausted_) throw std::bad_alloc();
    return MemoryFileSystem::Create(path);
  }
  std::unique_ptr<platform::ByteSink> CreatePrivate(const std::string& path) override {
    if (path == exhausted_) throw std::bad_alloc();
    return MemoryFileSystem::CreatePrivate(path);
  }

 private:
  std::string exhausted_;
};

struct Row {
  const char* what;
  std::vector<std::string> args;  // the program's name first
  std::string input;              // the bytes of in.txt
  std::function<void(MemoryFileSystem&)> set_up;
  MessageKind kind;
  std::string line;  // the message's line as said, the name included
  std::string exhausted = "";  // a name whose creation runs out of memory
};

const char kMarkup[] = "<h1>Title\r\nbody\r\n";
const char kCoded[] = "|es~para. Hello\r\nworld|ee~para.\r\n";
const std::string kUtf16("\xFF\xFE<\0p\0>\0", 8);
const char kPdf[] = "%PDF-1.4\n";

void BigInput(MemoryFileSystem& files) {
  files.Write("in.txt", std::string(70000, 'x') + "\r\n");
}

const std::vector<std::string> kMark2code = {"mark2code", "in.txt", "out.bru"};
const std::vector<std::string> kCode2mark = {"code2mark", "in.txt", "out.htm"};

std::vector<Row> Rows() {
  using Faults = MemoryFileSystem::Faults;
  auto fault = [](const char* name, void (*set)(Faults&)) {
    return [name, set](MemoryFileSystem& files) { set(files.FaultsOf(name)); };
  };
  auto lock = [](platform::FolderLock::Status status) {
    return [status](MemoryFileSystem& files) { files.SetLockStatus(status); };
  };
  return {
      {"mark2code converts", kMark2code, kMarkup, nullptr, MessageKind::kNone, ""},
      {"mark2code lists its tags", {"mark2code", "?"}, kMarkup, nullptr, MessageKind::kNone, ""},
      {"mark2code without an output",
       {"mark2code", "in.txt"},
       kMarkup,
       nullptr,
       MessageKind::kMissingOutput,
       "Null output file name."},
      {"mark2code's input missing",
       {"mark2code", "none.txt", "out.bru"},
       kMarkup,
       nullptr,
       MessageKind::kCannotOpenInput,
       "Cannot open input bts file: none.txt"},
      {"mark2code's output is its input",
       {"mark2code", "in.txt", "./in.txt"},
       kMarkup,
       nullptr,
       MessageKind::kSameFile,
       "Input and output are the same file: ./in.txt"},
      {"mark2code given UTF-16", kMark2code, kUtf16, nullptr, MessageKind::kUtf16,
       "Cannot convert UTF-16 text; save it as ANSI or UTF-8 text: in.txt"},
      {"mark2code given a PDF", kMark2code, kPdf, nullptr, MessageKind::kNotText,
       "Not a text file (a word-processor, PDF or zip file); save it as text: in.txt"},
      {"mark2code given coded text", kMark2code, kCoded, nullptr, MessageKind::kCodedAlready,
       "Input is coded text already; convert it with code2mark: in.txt"},
      {"mark2code's output cannot be created", kMark2code, kMarkup,
       fault("out.bru", [](Faults& f) { f.create_fails = true; }), MessageKind::kCannotOpenOutput,
       "Cannot open temp output file: out.bru"},
      {"mark2code's input read fails", kMark2code, kMarkup,
       fault("in.txt", [](Faults& f) { f.read_fails_after = 4; }), MessageKind::kCannotRead,
       "Cannot read file: in.txt"},
      {"mark2code's output write fails", kMark2code, kMarkup,
       fault("out.bru", [](Faults& f) { f.write_fails_after = 4; }), MessageKind::kCannotWrite,
       "Cannot write file: out.bru"},
      {"mark2code's read and write fail: the read is said first", kMark2code, kMarkup,
       [](MemoryFileSystem& files) {
         BigInput(files);
         files.FaultsOf("in.txt").read_fails_after = 66000;
         files.FaultsOf("out.bru").write_fails_after = 0;
       },
       MessageKind::kCannotRead, "Cannot read file: in.txt"},
      {"mark2code out of memory", kMark2code, kMarkup, nullptr, MessageKind::kOutOfMemory,
       "Not enough memory to convert: in.txt", "out.bru"},

      {"code2mark converts", kCode2mark, kCoded, nullptr, MessageKind::kNone, ""},
      {"code2mark in all markup mode",
       {"code2mark", "in.txt", "out.htm", "all"},
       kCoded,
       nullptr,
       MessageKind::kNone,
       ""},
      {"code2mark's help", {"code2mark", "?"}, kCoded, nullptr, MessageKind::kNone, ""},
      {"code2mark without an output",
       {"code2mark", "in.txt"},
       kCoded,
       nullptr,
       MessageKind::kMissingOutput,
       "Null output file name."},
      {"code2mark's input missing",
       {"code2mark", "none.bru", "out.htm"},
       kCoded,
       nullptr,
       MessageKind::kCannotOpenInput,
       "Cannot open input bru file: none.bru"},
      {"code2mark's output a temp file",
       {"code2mark", "in.txt", "zq69.txt"},
       kCoded,
       nullptr,
       MessageKind::kTempFileNamed,
       "Input or output file is a temp file: zq69.txt"},
      {"code2mark's output is its input",
       {"code2mark", "in.txt", "./in.txt"},
       kCoded,
       nullptr,
       MessageKind::kSameFile,
       "Input and output are the same file: ./in.txt"},
      {"code2mark given UTF-16", kCode2mark, kUtf16, nullptr, MessageKind::kUtf16,
       "Cannot convert UTF-16 text; save it as ANSI or UTF-8 text: in.txt"},
      {"code2mark given a PDF", kCode2mark, kPdf, nullptr, MessageKind::kNotText,
       "Not a text file (a word-processor, PDF or zip file); save it as text: in.txt"},
      {"code2mark given markup text", kCode2mark, kMarkup, nullptr, MessageKind::kMarkupAlready,
       "Input is markup text already; convert it with mark2code: in.txt"},
      {"code2mark's lock file cannot be made", kCode2mark, kCoded,
       lock(platform::FolderLock::Status::kCannotOpen), MessageKind::kCannotOpenTemp,
       "Cannot open temp output file: zq67.txt"},
      {"code2mark's lock refused", kCode2mark, kCoded,
       lock(platform::FolderLock::Status::kCannotLock), MessageKind::kCannotLockTemp,
       "Cannot lock temp file: zq67.txt"},
      {"code2mark's temp file not its own", kCode2mark, kCoded,
       lock(platform::FolderLock::Status::kNotPrivate), MessageKind::kCannotOpenTemp,
       "Cannot open temp output file: zq67.txt"},
      {"code2mark's first temp file cannot be created", kCode2mark, kCoded,
       fault("zq67.txt", [](Faults& f) { f.create_fails = true; }), MessageKind::kCannotOpenTemp,
       "Cannot open temp output file: zq67.txt"},
      {"code2mark's first temp file cannot be opened again", kCode2mark, kCoded,
       fault("zq67.txt", [](Faults& f) { f.open_fails = true; }), MessageKind::kCannotOpenTemp,
       "cannot open temp file."},
      {"code2mark's second temp file cannot be opened again", kCode2mark, kCoded,
       fault("zq69.txt", [](Faults& f) { f.open_fails = true; }), MessageKind::kCannotOpenTemp,
       "Cannot open temp output file: zq69.txt"},
      {"code2mark's output cannot be created", kCode2mark, kCoded,
       fault("out.htm", [](Faults& f) { f.create_fails = true; }), MessageKind::kCannotOpenOutput,
       "Cannot open output file: out.htm"},
      {"code2mark's input read fails", kCode2mark, kCoded,
       fault("in.txt", [](Faults& f) { f.read_fails_after = 4; }), MessageKind::kCannotRead,
       "Cannot read file: in.txt"},
      {"code2mark's temp file write fails", kCode2mark, kCoded,
       fault("zq69.txt", [](Faults& f) { f.write_fails_after = 4; }), MessageKind::kCannotWrite,
       "Cannot write file: zq69.txt"},
      {"code2mark's output close fails", kCode2mark, kCoded,
       fault("out.htm", [](Faults& f) { f.close_fails = true; }), MessageKind::kCannotWrite,
       "Cannot write file: out.htm"},
      {"code2mark out of memory", kCode2mark, kCoded, nullptr, MessageKind::kOutOfMemory,
       "Not enough memory to convert: in.txt", "zq69.txt"},
  };
}

TEST(MessageKindsTest, EachMessageIsSaidWithItsKind) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    ExhaustedFiles files(row.exhausted);
    files.Write("in.txt", row.input);
    if (row.set_up) row.set_up(files);
    platform::StringSink console;
    platform::StringSink errors;
    const program_frame::RunEnd end =
        row.args[0] == "code2mark"
            ? program_frame::RunProgram(code2mark::ParseCommandLine, code2mark::Run, row.args,
                                        files, console, errors)
            : program_frame::RunProgram(mark2code::ParseCommandLine, mark2code::Run, row.args,
                                        files, console, errors);
    EXPECT_EQ(program_frame::MessageKindName(end.said.kind),
              program_frame::MessageKindName(row.kind));
    EXPECT_EQ(program_frame::SaidLine(console.data(), end.said), row.line);
    EXPECT_EQ(end.status, row.kind == MessageKind::kNone ? 0 : 1);
    // The message stands on the console where the kind says it does.
    if (row.kind != MessageKind::kNone) {
      EXPECT_NE(console.data().find(row.line), std::string::npos) << console.data();
    }
  }
}

// The page's words are chosen by these names: each kind has its own.
TEST(MessageKindsTest, EachKindHasANameOfItsOwn) {
  std::vector<std::string> names;
  for (int kind = 0; kind <= static_cast<int>(MessageKind::kOutOfMemory); ++kind) {
    names.emplace_back(program_frame::MessageKindName(static_cast<MessageKind>(kind)));
  }
  EXPECT_EQ(names.front(), "");
  for (std::size_t i = 1; i < names.size(); ++i) {
    EXPECT_FALSE(names[i].empty()) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
  }
}

}  // namespace
