// Reading ahead gives a text reader what reading in turn gives it: the same
// text, the same end (a Ctrl-Z, with the bytes after it counted) and the
// same read error, however the source hands its bytes over and however few
// blocks are read ahead.
#include "textstream/read_ahead.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "folded_text.h"
#include "platform/memory_stream.h"
#include "textstream/text_reader.h"

namespace textstream {
namespace {

// What a reader makes of a source: the text, then how it ended.
struct Reading {
  std::string text;
  bool failed = false;
  bool ctrl_z = false;
  std::uint64_t after_ctrl_z = 0;
  bool operator==(const Reading& other) const {
    return text == other.text && failed == other.failed && ctrl_z == other.ctrl_z &&
           after_ctrl_z == other.after_ctrl_z;
  }
};

Reading ReadAll(TextReader& reader, bool unfolded) {
  Reading reading;
  FoldingReader folded(reader);
  for (auto b = unfolded ? reader.NextUnfoldedBlock() : folded.NextBlock(); !b.empty();
       b = unfolded ? reader.NextUnfoldedBlock() : folded.NextBlock()) {
    reading.text.append(b);
  }
  reading.failed = reader.failed();
  reading.ctrl_z = reader.stopped_at_ctrl_z();
  reading.after_ctrl_z = reader.CountBytesAfterCtrlZ(1000);
  return reading;
}

Reading InTurn(const std::string& raw, std::size_t chunk, std::size_t block, std::size_t fail_after,
               bool unfolded) {
  platform::StringSource source(raw, chunk);
  source.FailAfter(fail_after);
  TextReader reader(source, block);
  return ReadAll(reader, unfolded);
}

Reading ReadAhead(const std::string& raw, std::size_t chunk, std::size_t block,
                  std::size_t fail_after, bool unfolded, std::size_t blocks) {
  platform::StringSource source(raw, chunk);
  source.FailAfter(fail_after);
  auto ahead = ReadAheadSource::Start(source, block, blocks);
  EXPECT_NE(ahead, nullptr);
  TextReader reader(*ahead);
  return ReadAll(reader, unfolded);
}

TEST(ReadAheadTest, GivesTheTextEndAndErrorOfReadingInTurn) {
  const std::string inputs[] = {
      "",
      "abc\r\ndef\r\n",
      "a\r\r\nb\r",
      std::string("line\r\n\0zero\r\nend", 16),
      std::string("before\r\n\x1A" "after the mark\r\n"),
      std::string("\r\x1A"),
      std::string(300, '\r') + std::string(300, '\n'),
      std::string(1000, 'x') + "\r\n" + std::string(1000, 'y') + "\x1A" + std::string(2000, 'z'),
  };
  for (const std::string& raw : inputs) {
    for (std::size_t chunk : {0, 1, 3, 7}) {
      for (std::size_t block : {1, 2, 3, 64 * 1024}) {
        for (std::size_t fail_after : {std::string::npos, std::size_t{0}, std::size_t{5}, raw.size() / 2}) {
          for (bool unfolded : {false, true}) {
            for (std::size_t blocks : {1, 2, 8}) {
              SCOPED_TRACE(testing::PrintToString(raw.substr(0, 40)) + " chunk " + std::to_string(chunk) +
                           " block " + std::to_string(block) + " fails after " +
                           std::to_string(fail_after) + (unfolded ? " unfolded" : "") + " blocks " +
                           std::to_string(blocks));
              EXPECT_TRUE(ReadAhead(raw, chunk, block, fail_after, unfolded, blocks) ==
                          InTurn(raw, chunk, block, fail_after, unfolded));
            }
          }
        }
      }
    }
  }
}

// The error is the source's, and only once the reader has come to it.
TEST(ReadAheadTest, AReadErrorComesAtTheEndOfWhatWasRead) {
  const std::string raw(100000, 'x');
  platform::StringSource source(raw);
  source.FailAfter(70000);
  auto ahead = ReadAheadSource::Start(source, 1024, 4);
  ASSERT_NE(ahead, nullptr);
  std::size_t read = 0;
  for (auto block = ahead->NextBlock(); block.size > 0; block = ahead->NextBlock()) {
    EXPECT_FALSE(ahead->failed());
    read += block.size;
  }
  EXPECT_EQ(read, 70000u);
  EXPECT_TRUE(ahead->failed());
  EXPECT_EQ(ahead->NextBlock().size, 0u) << "the end stays";
}

// Read copies the blocks out in any portions, for readers with memory of
// their own.
TEST(ReadAheadTest, ReadCopiesTheBytesInOrder) {
  std::string raw;
  for (int i = 0; i < 5000; ++i) raw += static_cast<char>(i % 251);
  for (std::size_t capacity : {1, 7, 100, 5000}) {
    platform::StringSource source(raw, 13);
    auto ahead = ReadAheadSource::Start(source, 64, 3);
    ASSERT_NE(ahead, nullptr);
    std::string copied;
    char buffer[5000];
    for (std::size_t n = ahead->Read(buffer, capacity); n > 0; n = ahead->Read(buffer, capacity)) {
      copied.append(buffer, n);
    }
    EXPECT_EQ(copied, raw) << "capacity " << capacity;
    EXPECT_FALSE(ahead->failed());
  }
}

// A text reader that takes a few characters into its own memory, then the
// blocks as they are lent, then characters again, gets the text in order:
// what a copy left of a block comes before the next block.
TEST(ReadAheadTest, CopiesAndLentBlocksTakenInTurnKeepTheOrder) {
  std::string raw;
  for (int i = 0; i < 3000; ++i) raw += i % 7 == 0 ? "\r\n" : std::string(1, static_cast<char>('a' + i % 26));
  for (std::size_t capacity : {2, 5, 40}) {
    platform::StringSource source(raw, 13);
    auto ahead = ReadAheadSource::Start(source, 64, 3);
    ASSERT_NE(ahead, nullptr);
    TextReader reader(*ahead, 64);
    std::string text;
    char buffer[64];
    for (int turn = 0;; ++turn) {
      if (turn % 2 == 0) {
        const std::size_t n = reader.ReadUnfolded(buffer, capacity);
        if (n == 0) break;
        text.append(buffer, n);
      } else {
        const std::string_view block = reader.NextUnfoldedBlock();
        if (block.empty()) break;
        text.append(block);
      }
    }
    EXPECT_EQ(text, raw) << "capacity " << capacity;
  }
}

// A reader that stops early (a Ctrl-Z, a failed pass) leaves blocks read
// ahead that nobody takes; the thread still ends.
TEST(ReadAheadTest, StopsWhereTheReaderStops) {
  const std::string raw(1 << 20, 'x');
  for (std::size_t taken : {0, 1, 5}) {
    platform::StringSource source(raw);
    auto ahead = ReadAheadSource::Start(source, 1024, 4);
    ASSERT_NE(ahead, nullptr);
    for (std::size_t i = 0; i < taken; ++i) EXPECT_EQ(ahead->NextBlock().size, 1024u);
    ahead.reset();
  }
}

}  // namespace
}  // namespace textstream
