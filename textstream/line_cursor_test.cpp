// The line cursor: every view it gives matches the text and keeps its
// look-ahead, however the text was split into blocks.
#include "textstream/line_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace textstream {
namespace {

// Hands the text over in blocks of a fixed size, one longer where a block
// would end between the CR and the line feed of a CR LF.
class FixedBlocks : public UnfoldedBlocks {
 public:
  FixedBlocks(const std::string& text, std::size_t size) : text_(text), size_(size) {}
  std::string_view NextUnfoldedBlock() override {
    std::size_t size = size_;
    std::size_t end = position_ + size;
    if (end < text_.size() && text_[end - 1] == '\r' && text_[end] == '\n') ++size;
    // A block of its own, so that a view kept past the next call would show.
    block_.assign(text_, position_, size);
    position_ += block_.size();
    return block_;
  }

 private:
  const std::string& text_;
  std::size_t size_;
  std::size_t position_ = 0;
  std::string block_;
};

// Where the line that holds `at` stops: at its line feed, at the CR of a
// CR LF, or at a zero byte; the text's size if none follows.
std::size_t LineStopFrom(const std::string& text, std::size_t at) {
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\0') return i;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i;
  }
  return text.size();
}

// Walks a cursor through random text with random moves, and checks every
// view against the text itself.
void WalkAndCheck(const std::string& text, std::size_t block_size, std::size_t lookahead,
                  std::mt19937& random) {
  FixedBlocks blocks(text, block_size);
  LineCursor cursor(blocks, lookahead);
  std::size_t at = 0;
  while (true) {
    std::size_t stop = LineStopFrom(text, at);
    const LineCursor::Part part = cursor.LinePart();
    ASSERT_EQ(std::string(part.text), text.substr(at, part.text.size())) << "at " << at;
    if (part.reaches_line_end) {
      ASSERT_EQ(at + part.text.size(), stop) << "at " << at;
      ASSERT_EQ(part.usable, part.text.size()) << "at " << at;
    } else {
      ASSERT_GE(part.usable, 1u) << "at " << at;
      ASSERT_GE(part.text.size(), part.usable + lookahead) << "at " << at;
      ASSERT_LT(at + part.text.size(), stop + 1) << "at " << at;
    }
    if (!part.text.empty()) {
      std::size_t move = 1 + random() % (random() % 2 == 0 ? part.usable : part.text.size());
      cursor.Advance(move);
      at += move;
      continue;
    }
    if (at == text.size()) {
      ASSERT_TRUE(cursor.AtEnd());
      return;
    }
    ASSERT_FALSE(cursor.AtEnd()) << "at " << at;
    ASSERT_EQ(at, stop) << "a part ended early at " << at;
    if (text[at] == '\n' && random() % 2 == 0) {
      cursor.Advance(1);
      ++at;
    } else {
      // Only a zero byte ends a line with characters of it left to pass over.
      ASSERT_EQ(cursor.SkipPastLineFeed(), text[at] == '\0') << "at " << at;
      std::size_t line_feed = text.find('\n', at);
      at = line_feed == std::string::npos ? text.size() : line_feed + 1;
    }
  }
}

TEST(LineCursorTest, ViewsMatchTheTextAcrossBlocksOfEverySize) {
  std::mt19937 random(7);
  const std::string letters("<<<<>  ab\n\n\0\r\r\n", 15);
  for (std::size_t block_size : {1, 2, 3, 7, 64, 99, 100, 101, 4096}) {
    for (int round = 0; round < 40; ++round) {
      std::string text;
      std::size_t length = random() % 3000;
      // Some texts with long plain stretches, so windows meet block ends.
      bool sparse = round % 2 == 0;
      for (std::size_t i = 0; i < length; ++i) {
        text += sparse && random() % 8 != 0 ? 'x' : letters[random() % letters.size()];
      }
      WalkAndCheck(text, block_size, round % 3 == 0 ? 1 : 100, random);
      if (HasFatalFailure()) {
        ADD_FAILURE() << "block size " << block_size << ", round " << round;
        return;
      }
    }
  }
}

// The runs of whole lines a reader cuts a text into: the lines up to the
// last line feed, and the first line with its line feed.
TEST(WholeLinesTest, TheLinesUpToTheLastAndTheFirstLineFeed) {
  const struct {
    std::string_view text;
    std::size_t whole_lines;
    std::size_t first_line;
  } rows[] = {
      {"", 0, std::string_view::npos},
      {std::string_view(), 0, std::string_view::npos},
      {"no line feed", 0, std::string_view::npos},
      {"\n", 1, 1},
      {"a\nb", 2, 2},
      {"a\nbc\nd", 5, 2},
      {"a\r\nb\n", 5, 3},
      {std::string_view("\0\n\0", 3), 2, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
    EXPECT_EQ(WholeLinesLength(row.text), row.whole_lines);
    EXPECT_EQ(FirstLineLength(row.text), row.first_line);
  }
}

}  // namespace
}  // namespace textstream
