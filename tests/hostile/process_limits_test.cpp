// Both converters under the limits a process can meet: little memory, a table
// of limits on the size of the files it writes, and standard descriptors left
// closed by the caller. Each must end as every failure does (its message, status 1),
// or convert exactly as without the limit; never by a signal, never with
// console text in the output file.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hostile_run.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

class ProcessLimitTest : public HostileTest {
 protected:
  void ExpectConvertsOrSaysOutOfMemory(const std::vector<std::string>& settings, int after,
                                       int step, int last);
};


const char kMarkup[] = "<h1>Title\nSome text\n<p para>More text\n";
const char kCoded[] = "|es~h1. Title|ee~h1.\n|es~para. Some text\nmore text|ee~para.\n";

// Why memory limits cannot be tested here; empty when they can.
std::string WhyNoMemoryLimits() {
#ifdef PROGRAMS_UNDER_SANITIZERS
  return "memory limits do not apply to programs built with the sanitizers";
#else
  return program_runner::WhyNotHere(HostNeed::kLinuxProcess, "memory limits");
#endif
}

// The address space a run may use: far more than the programs need for a
// book of any length, far less than a whole long line.
const std::string kAddressSpace = "--as=" + std::to_string(64 << 20);

// A line of 300 MB of zero bytes without a line feed, a sparse file that
// takes no room on the disk. A zero byte ends a line, so nothing of it but
// the first byte may be kept: before, the joining pass gathered the whole
// line and died of std::bad_alloc.
TEST_F(ProcessLimitTest, ALongLineOfZeroBytesConvertsInLittleMemory) {
  if (const std::string why = WhyNoMemoryLimits(); !why.empty()) GTEST_SKIP() << why;
  Write("few.bru", std::string(10, '\0'));
  auto few = Run(Code2mark(), {"few.bru", "few.txt"});
  ASSERT_EQ(few.exit_status, 0);
  Write("zeros.bru", "");
  fs::resize_file(Path("zeros.bru"), 300u << 20);
  auto r = Run("prlimit", {kAddressSpace, Code2mark(), "zeros.bru", "zeros.txt"});
  EXPECT_EQ(r.exit_status, 0) << r.errors;
  EXPECT_EQ(r.console, kCode2markVersion);
  EXPECT_EQ(Read("zeros.txt"), Read("few.txt"));
}

// An element is held whole while code2mark joins and translates it, so a
// long enough one can use up the memory: the run then fails with a message
// of its own, and the temp files stay as after any other failure.
TEST_F(ProcessLimitTest, Code2markOutOfMemoryIsAFailureWithItsMessage) {
  if (const std::string why = WhyNoMemoryLimits(); !why.empty()) GTEST_SKIP() << why;
  Write("in.bru", "|es~para. " + std::string(96u << 20, 'x'));
  auto before = Snap();
  auto r = Run("prlimit", {kAddressSpace, Code2mark(), "in.bru", "out.txt"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, kCode2markVersion + ToCrLf("\nNot enough memory to convert: in.bru\n"));
  EXPECT_EQ(r.errors, "code2mark: out of memory while converting 'in.bru'\n");
  EXPECT_EQ(ChangesSince(before), "+ zq67.txt\n");
}

// mark2code holds no more than a few blocks of the text, whatever its lines;
// its memory can run out only as it sets up its buffers, here made to fail.
TEST_F(ProcessLimitTest, Mark2codeOutOfMemoryIsAFailureWithItsMessage) {
#ifndef FAILING_ALLOCATION_LIBRARY
  GTEST_SKIP() << "no failing allocator in a sanitizer build";
#else
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "LD_PRELOAD");
  Write("in.txt", kMarkup);
  // The C++ runtime's reserve for exceptions, the console's buffer, the
  // input's first block and its text for the screening are allocated; the
  // next large allocation, the reader's buffer, fails.
  auto r = Run("env", {"LD_PRELOAD=" FAILING_ALLOCATION_LIBRARY, "FAIL_LARGE_ALLOCATIONS_AFTER=4",
                       Mark2code(), "in.txt", "out.bru"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, kMark2codeVersion + ToCrLf("\nNot enough memory to convert: in.txt\n"));
  EXPECT_EQ(r.errors, "mark2code: out of memory while converting 'in.txt'\n");
#endif
}

// A book of some 12 MB, long enough to be converted in chunks on every core.
std::string TwelveMegabyteBook() {
  std::string chapter;
  for (int i = 0; i < 40; ++i) {
    chapter += "<h2>Chapter " + std::to_string(i) + "\n<p>Some text with <b>bold</b> and <i>more</i>.\n";
    chapter += "<table>\n<tr><td>a cell</td><td>another</td></tr>\n</table>\n";
  }
  std::string book;
  while (book.size() < (12u << 20)) book += chapter;
  return book;
}

// mark2code on several cores once needed address space for each thread's
// stack and each thread's own heap, so that a limit one thread converts
// under failed, and not even monotonely (24-64 MiB and 320-384 MiB failed,
// 80-144 MiB passed). Now every limit that one thread converts under gives
// the very same files and standard error.
TEST_F(ProcessLimitTest, Mark2codeOnSeveralCoresConvertsWhereOneThreadWould) {
  if (const std::string why = WhyNoMemoryLimits(); !why.empty()) GTEST_SKIP() << why;
  Write("book.txt", TwelveMegabyteBook());
  auto free = Run(Mark2code(), {"book.txt", "free.bru"});
  ASSERT_EQ(free.exit_status, 0);
  const std::string expected = Read("free.bru");
  for (int mebibytes : {12, 24, 48, 64, 96, 192, 256, 320, 384, 512}) {
    SCOPED_TRACE(std::to_string(mebibytes) + " MiB of address space");
    auto r = Run("prlimit", {"--as=" + std::to_string(mebibytes << 20), Mark2code(), "book.txt",
                             "out.bru"});
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 0) << r.errors;
    EXPECT_EQ(r.console, kMark2codeVersion);
    EXPECT_EQ(r.errors, free.errors);
    EXPECT_TRUE(Read("out.bru") == expected);
  }
}

// Memory that runs out at each large allocation in turn, in chunks on three
// workers: the run ends as the one-thread loop ends where memory runs out at
// the same count (it converts the same, or says it has not enough memory),
// never by waiting for ever. Where a worker's or the chunks' memory cannot be
// had, fewer threads do the work.
TEST_F(ProcessLimitTest, Mark2codeInChunksOutOfMemoryEndsAsOneThreadDoes) {
#ifndef FAILING_ALLOCATION_LIBRARY
  GTEST_SKIP() << "no failing allocator in a sanitizer build";
#else
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "LD_PRELOAD");
  Write("book.txt", TwelveMegabyteBook().substr(0, 3u << 20));
  auto free = Run(Mark2code(), {"book.txt", "free.bru"});
  ASSERT_EQ(free.exit_status, 0);
  const std::string expected = Read("free.bru");
  const std::string out_of_memory = ToCrLf("\nNot enough memory to convert: book.txt\n");
  bool any_converted = false;
  // The first large allocation is the C++ runtime's reserve for exceptions.
  for (int after = 3; after <= 41; after += 2) {
    SCOPED_TRACE(std::to_string(after) + " large allocations succeed");
    const std::string failing = "FAIL_LARGE_ALLOCATIONS_AFTER=" + std::to_string(after);
    auto one = Run("env", {"LD_PRELOAD=" FAILING_ALLOCATION_LIBRARY, failing, "taskset", "-c", "0",
                           Mark2code(), "book.txt", "one.bru"});
    auto chunked = Run("env", {"LD_PRELOAD=" FAILING_ALLOCATION_LIBRARY, failing,
                               "MARK2CODE_CHUNKS=size=40000,workers=3", Mark2code(), "book.txt",
                               "chunked.bru"});
    ASSERT_FALSE(chunked.timed_out);
    EXPECT_EQ(chunked.exit_status, one.exit_status);
    EXPECT_EQ(chunked.console, one.console);
    EXPECT_EQ(chunked.errors, one.errors);
    if (one.exit_status == 0) {
      any_converted = true;
      EXPECT_TRUE(Read("chunked.bru") == expected);
    } else {
      EXPECT_NE(chunked.console.find(out_of_memory), std::string::npos) << chunked.console;
    }
  }
  EXPECT_TRUE(any_converted);
#endif
}

#ifdef FAILING_ALLOCATION_LIBRARY
// A coded book of some 5 MB, long enough for code2mark's first two passes to
// run at once.
std::string FiveMegabyteCodedBook() {
  std::string chapter;
  for (int i = 0; i < 40; ++i) {
    chapter += "|es~h2. Chapter " + std::to_string(i) + "|ee~h2.\n|es~para. Some text with |l\n";
    chapter += "a line and more|ee~para.\n";
  }
  std::string book;
  while (book.size() < (5u << 20)) book += chapter;
  return book;
}

// Runs code2mark on "book.bru" with memory running out at the large
// allocations `after`, `after + step` and so on up to `last`, with the
// environment settings `settings`: each run converts exactly as without the
// limit or ends as every failure does, with the message that memory ran out
// (after the version line, unless memory ran out before the first pass);
// never by waiting for ever. Some of the runs convert, and some do not.
void ProcessLimitTest::ExpectConvertsOrSaysOutOfMemory(const std::vector<std::string>& settings,
                                                       int after, int step, int last) {
  auto free = Run(Code2mark(), {"book.bru", "free.htm"});
  ASSERT_EQ(free.exit_status, 0);
  const std::string expected = Read("free.htm");
  const std::string out_of_memory = ToCrLf("\nNot enough memory to convert: book.bru\n");
  bool any_converted = false;
  bool any_failed = false;
  for (; after <= last; after += step) {
    SCOPED_TRACE(std::to_string(after) + " large allocations succeed");
    std::vector<std::string> args = {"LD_PRELOAD=" FAILING_ALLOCATION_LIBRARY,
                                     "FAIL_LARGE_ALLOCATIONS_AFTER=" + std::to_string(after)};
    args.insert(args.end(), settings.begin(), settings.end());
    args.insert(args.end(), {Code2mark(), "book.bru", "out.htm"});
    auto r = Run("env", args);
    ASSERT_FALSE(r.timed_out);
    if (r.exit_status == 0) {
      any_converted = true;
      EXPECT_EQ(r.console, kCode2markVersion);
      EXPECT_EQ(r.errors, free.errors);
      EXPECT_TRUE(Read("out.htm") == expected);
    } else {
      any_failed = true;
      EXPECT_EQ(r.exit_status, 1);
      EXPECT_TRUE(r.console == out_of_memory || r.console == kCode2markVersion + out_of_memory)
          << r.console;
      EXPECT_EQ(r.errors, "code2mark: out of memory while converting 'book.bru'\n");
    }
  }
  EXPECT_TRUE(any_converted);
  EXPECT_TRUE(any_failed);
}
#endif

// With the first two passes of code2mark at once: wherever the joining
// pass, the translation pass beside it, their chunks or the threads that
// read and write their files meet the end of the memory. The first large
// allocation is the C++ runtime's reserve for exceptions; the book takes
// some 320 in all.
TEST_F(ProcessLimitTest, Code2markWithItsPassesAtOnceOutOfMemoryEndsWithItsMessage) {
#ifndef FAILING_ALLOCATION_LIBRARY
  GTEST_SKIP() << "no failing allocator in a sanitizer build";
#else
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "LD_PRELOAD");
  Write("book.bru", FiveMegabyteCodedBook());
  ExpectConvertsOrSaysOutOfMemory({}, 3, 9, 363);
#endif
}

// code2mark's passes in chunks on three workers. (The chunks take
// allocations that the passes in turn do not, so the count at which a pass
// fails is not that of the passes in turn.)
TEST_F(ProcessLimitTest, Code2markInChunksOutOfMemoryConvertsOrSaysSo) {
#ifndef FAILING_ALLOCATION_LIBRARY
  GTEST_SKIP() << "no failing allocator in a sanitizer build";
#else
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "LD_PRELOAD");
  Write("book.txt", TwelveMegabyteBook().substr(0, 3u << 20));
  ASSERT_EQ(Run(Mark2code(), {"book.txt", "book.bru"}).exit_status, 0);
  ExpectConvertsOrSaysOutOfMemory({"CODE2MARK_CHUNKS=size=40000,workers=3"}, 3, 6, 201);
#endif
}

// Under "ulimit -f" a write past the limit ended both programs by SIGXFSZ
// (status 153), with a partial file and no message. The write now fails and
// is reported as every write failure is, one row a file that meets the limit;
// a limit the largest file fits in changes nothing.
struct FileSizeLimit {
  const char* name;
  bool mark2code;
  std::size_t limit;
  int status;
  std::string console;
  std::string changes;  // of the folder, after the run
};

void PrintTo(const FileSizeLimit& row, std::ostream* out) { *out << row.name; }

// 400 headings: some 7 500 bytes of coded text, far past mark2code's limit.
std::string Headings() {
  std::string markup;
  for (int i = 0; i < 400; ++i) markup += "<h1>Title " + std::to_string(i) + "\n";
  return markup;
}

// Each "|l" of 2 bytes becomes "<p l>" of 5, so each of code2mark's files is
// larger than the one before: "zq67.txt" 1505, "zq69.txt" 3005, the output
// 3007 bytes.
std::string ListCodes() {
  std::string coded;
  for (int i = 0; i < 500; ++i) coded += "|lx";
  return coded + "\n";
}

const std::string kAllMarkup = ToCrLf("all markup mode.\n") + kCode2markVersion;

const FileSizeLimit kFileSizeLimits[] = {
    {"Mark2codeOutput", true, 2000, 1, kMark2codeVersion + ToCrLf("\nCannot write file: out.bru\n"),
     "+ out.bru\n"},
    {"Code2markFirstTempFile", false, 1000, 1, kAllMarkup + ToCrLf("\nCannot write file: zq67.txt\n"),
     "+ zq67.txt\n"},
    {"Code2markSecondTempFile", false, 2000, 1, kAllMarkup + ToCrLf("\nCannot write file: zq69.txt\n"),
     "+ zq67.txt\n+ zq69.txt\n"},
    {"Code2markOutput", false, 3006, 1, kAllMarkup + ToCrLf("\nCannot write file: out.txt\n"),
     "+ out.txt\n+ zq67.txt\n+ zq69.txt\n"},
    {"Code2markOutputThatFits", false, 3007, 0, kAllMarkup, "+ out.txt\n"},
};

using FileSizeLimitTest = HostileTableTest<FileSizeLimit>;

TEST_P(FileSizeLimitTest, IsAWriteError) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "file-size limits");
  const FileSizeLimit& row = GetParam();
  if (row.mark2code) {
    Write("in.txt", Headings());
  } else {
    Write("in.bru", ListCodes());
  }
  auto before = Snap();
  const std::vector<std::string> args =
      row.mark2code ? std::vector<std::string>{Mark2code(), "in.txt", "out.bru"}
                    : std::vector<std::string>{Code2mark(), "in.bru", "out.txt", "all"};
  std::vector<std::string> limited = {"--fsize=" + std::to_string(row.limit)};
  limited.insert(limited.end(), args.begin(), args.end());
  auto r = Run("prlimit", limited);
  EXPECT_EQ(r.exit_status, row.status);
  EXPECT_EQ(r.console, row.console);
  EXPECT_EQ(ChangesSince(before), row.changes);
  if (row.status == 0) {
    EXPECT_EQ(fs::file_size(Path("out.txt")), row.limit);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, FileSizeLimitTest, ::testing::ValuesIn(kFileSizeLimits), RowName());

// A run started with its standard descriptors closed ("<&- >&-"): the
// output file once took descriptor 1 and began with the version line. Now
// the output is exactly what a run with a console writes, and the console
// that cannot be written makes the status 1.
TEST_F(ProcessLimitTest, ClosedStandardDescriptorsNeverReachTheOutputFile) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "closed standard descriptors");
  struct Program {
    std::string path;
    const char* input;
    const char* text;
    const char* output;
  } programs[] = {{Mark2code(), "in.txt", kMarkup, "out.bru"},
                  {Code2mark(), "in.bru", kCoded, "out.txt"}};
  for (const Program& p : programs) {
    Write(p.input, p.text);
    auto with_console = Run(p.path, {p.input, p.output});
    ASSERT_EQ(with_console.exit_status, 0);
    const std::string expected = Read(p.output);
    fs::remove(Path(p.output));
    for (const char* closing : {"<&- >&-", "<&- >&- 2>&-"}) {
      SCOPED_TRACE(p.path + " " + closing);
      auto before = Snap();
      auto r = Run("sh", {"-c", std::string("exec \"$@\" ") + closing, "sh", p.path, p.input,
                          p.output});
      EXPECT_EQ(r.exit_status, 1);
      EXPECT_EQ(Read(p.output), expected);
      EXPECT_EQ(ChangesSince(before), std::string("+ ") + p.output + "\n");
      fs::remove(Path(p.output));
    }
  }
}

}  // namespace
}  // namespace hostile
