// The text-mode writing rules: CR LF for every line feed, buffering, and
// write, flush and close failures reported by the close.
#include "textstream/text_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/memory_stream.h"

namespace textstream {
namespace {

// Writes through `write` with a writer of each block size, closes it, and
// checks the bytes the sink holds and that it was closed.
void ExpectWrittenInEveryBlockSize(const std::function<void(TextWriter&)>& write,
                                   const std::string& expected) {
  for (std::size_t block : {2, 3, 5, 64 * 1024}) {
    SCOPED_TRACE("block " + std::to_string(block));
    platform::StringSink sink;
    TextWriter writer(sink, block);
    write(writer);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(sink.data(), expected);
    EXPECT_TRUE(sink.closed());
  }
}

TEST(TextWriterTest, WritesEveryLineFeedAsCrLf) {
  ExpectWrittenInEveryBlockSize(
      [](TextWriter& writer) {
        writer.Write("ab\ncd\n\n");
        writer.Put('x');
        writer.Put('\n');
        writer.Write(std::string("\r\0\xE9", 3));
      },
      std::string("ab\r\ncd\r\n\r\nx\r\n\r\0\xE9", 16));
}

// Text within a line goes out as it is, however it falls across blocks, and
// in order with what Write and Put add around it.
TEST(TextWriterTest, WritesTextWithinALineAsItIs) {
  const std::string long_text(100, 'y');
  ExpectWrittenInEveryBlockSize(
      [&long_text](TextWriter& writer) {
        writer.WriteWithinLine("abc");
        writer.WriteWithinLine("");
        writer.Put('\n');
        writer.WriteWithinLine(long_text);
        writer.Write("\nz");
        writer.WriteWithinLine(std::string("\r\0\xE9", 3));
      },
      "abc\r\n" + long_text + "\r\nz" + std::string("\r\0\xE9", 3));
}

TEST(TextWriterTest, BuffersIntoLargeBlocks) {
  struct CountingSink : platform::StringSink {
    int writes = 0;
    bool Write(const char* d, std::size_t n) override {
      ++writes;
      return platform::StringSink::Write(d, n);
    }
  } sink;
  TextWriter writer(sink, 1024);
  for (int i = 0; i < 1000; ++i) writer.Put('a');
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(sink.writes, 1);
}

TEST(TextWriterTest, FailedWriteIsStickyAndReportedByClose) {
  platform::StringSink sink;
  sink.FailAtWrite(2);
  TextWriter writer(sink, 4);
  writer.Write("abcdefghijkl");
  EXPECT_TRUE(writer.failed());
  EXPECT_FALSE(writer.Close());
}

TEST(TextWriterTest, FailedFlushAtCloseIsReported) {
  platform::StringSink sink;
  sink.FailAtWrite(1);
  TextWriter writer(sink);
  writer.Write("abc");
  EXPECT_FALSE(writer.failed());
  EXPECT_FALSE(writer.Close());
}

TEST(TextWriterTest, FailedCloseIsReported) {
  platform::StringSink sink;
  sink.FailAtClose();
  TextWriter writer(sink);
  writer.Write("abc");
  EXPECT_FALSE(writer.Close());
}

}  // namespace
}  // namespace textstream
