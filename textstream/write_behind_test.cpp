// Writing behind gives a sink what writing in turn gives it: the same writes
// in the same order, none after the first that failed, then the close; and
// the writer hears of a failure by the close at the latest.
#include "textstream/write_behind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textstream/text_writer.h"

namespace textstream {
namespace {

// Keeps every call made to it; the write numbered `fail_at` (from 1) fails
// and keeps half its bytes, as a full disk does.
class RecordingSink : public platform::ByteSink {
 public:
  explicit RecordingSink(std::size_t fail_at = 0, bool close_fails = false)
      : fail_at_(fail_at), close_fails_(close_fails) {}
  bool Write(const char* data, std::size_t size) override {
    calls.push_back("write " + std::to_string(size));
    if (calls.size() == fail_at_) {
      bytes.append(data, size / 2);
      return false;
    }
    bytes.append(data, size);
    return true;
  }
  bool Close() override {
    calls.push_back("close");
    return !close_fails_;
  }
  std::vector<std::string> calls;
  std::string bytes;

 private:
  std::size_t fail_at_;
  bool close_fails_;
};

// A text of many lines and codes, as a pass writes it.
void WriteText(TextWriter& writer) {
  for (int i = 0; i < 400; ++i) {
    writer.Write("\n<p para>");
    writer.WriteWithinLine("a line of text " + std::to_string(i));
    writer.Put(' ');
    if (i % 50 == 0) writer.Write(std::string(300, 'w') + "\n\n");
  }
}

struct Outcome {
  std::vector<std::string> calls;
  std::string bytes;
  bool failed_before_close = false;
  bool closed = false;
  bool operator==(const Outcome& other) const {
    return calls == other.calls && bytes == other.bytes &&
           failed_before_close == other.failed_before_close && closed == other.closed;
  }
};

// Writes the text, then asks whether a write failed and closes.
Outcome WriteAndClose(TextWriter& writer, const RecordingSink& sink) {
  WriteText(writer);
  Outcome outcome;
  writer.Flush();
  outcome.failed_before_close = writer.failed();
  outcome.closed = writer.Close();
  outcome.calls = sink.calls;
  outcome.bytes = sink.bytes;
  return outcome;
}

Outcome InTurn(std::size_t block, std::size_t fail_at, bool close_fails) {
  RecordingSink sink(fail_at, close_fails);
  TextWriter writer(sink, block);
  return WriteAndClose(writer, sink);
}

Outcome Behind(std::size_t block, std::size_t fail_at, bool close_fails, std::size_t blocks) {
  RecordingSink sink(fail_at, close_fails);
  auto behind = WriteBehindSink::Start(sink, blocks);
  EXPECT_NE(behind, nullptr);
  TextWriter writer(*behind, block);
  return WriteAndClose(writer, sink);
}

TEST(WriteBehindTest, GivesTheSinkTheWritesOfWritingInTurn) {
  for (std::size_t block : {2, 3, 5, 4096, 64 * 1024}) {
    for (std::size_t fail_at : {0, 1, 2, 7, 100}) {
      for (bool close_fails : {false, true}) {
        for (std::size_t blocks : {1, 2, 8}) {
          SCOPED_TRACE("block " + std::to_string(block) + " fails at " + std::to_string(fail_at) +
                       (close_fails ? " close fails" : "") + " blocks " + std::to_string(blocks));
          const Outcome in_turn = InTurn(block, fail_at, close_fails);
          EXPECT_TRUE(Behind(block, fail_at, close_fails, blocks) == in_turn);
          const std::size_t writes = in_turn.calls.size() - 1;  // then the close
          EXPECT_EQ(in_turn.closed, !close_fails && (fail_at == 0 || fail_at > writes));
        }
      }
    }
  }
}

// A writer given up on without its close (a pass whose input failed) has
// had written what it handed over, as in turn; the sink is not closed.
TEST(WriteBehindTest, WritesWhatWasHandedOverWhenGivenUp) {
  RecordingSink in_turn_sink;
  {
    TextWriter writer(in_turn_sink, 7);
    WriteText(writer);
  }
  RecordingSink sink;
  {
    auto behind = WriteBehindSink::Start(sink, 2);
    ASSERT_NE(behind, nullptr);
    TextWriter writer(*behind, 7);
    WriteText(writer);
  }
  EXPECT_EQ(sink.calls, in_turn_sink.calls);
  EXPECT_EQ(sink.bytes, in_turn_sink.bytes);
  ASSERT_FALSE(sink.calls.empty());
  EXPECT_NE(sink.calls.back(), "close");
}

// Write copies, for writers that keep their memory; a close after the
// close fails, as the sink's own would.
TEST(WriteBehindTest, WriteCopiesAndCloseClosesOnce) {
  RecordingSink sink;
  auto behind = WriteBehindSink::Start(sink, 2);
  ASSERT_NE(behind, nullptr);
  std::string text = "abc";
  EXPECT_TRUE(behind->Write(text.data(), text.size()));
  text = "xyz";
  EXPECT_TRUE(behind->Write(text.data(), 2));
  EXPECT_TRUE(behind->Settle());
  EXPECT_EQ(sink.bytes, "abcxy");
  EXPECT_TRUE(behind->Close());
  EXPECT_FALSE(behind->Close());
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"write 3", "write 2", "close"}));
}

}  // namespace
}  // namespace textstream
