// The text-mode reading rules in every chunk and block size, read errors and
// a clean end.
#include "textstream/text_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "folded_text.h"
#include "platform/memory_stream.h"

namespace textstream {
namespace {

// Each call makes a new source and reader, since a reader that has reached its end stays ended.
std::string DecodeAll(const std::string& raw, std::size_t chunk, std::size_t block) {
  platform::StringSource source(raw, chunk);
  TextReader reader(source, block);
  return ReadFoldedText(reader);
}

struct DecodeCase {
  const char* rule;
  std::string raw;
  std::string text;
};

// Some literals are split after \x1A because a hex escape takes in every hex digit that follows,
// here the c and d of "cd". Texts with a zero byte give their length, or they would stop at it.
const DecodeCase kDecodeCases[] = {
    {"empty input", "", ""},
    {"plain text passes", "abc\ndef\n", "abc\ndef\n"},
    {"CR LF folds to LF", "a\r\nb\r\n", "a\nb\n"},
    {"lone CR stays", "a\rb\r", "a\rb\r"},
    {"CR CR LF keeps the first CR", "a\r\r\nb", "a\r\nb"},
    {"CR at the very end stays", "ab\r", "ab\r"},
    {"Ctrl-Z ends the input", std::string("ab\x1A" "cd\n"), "ab"},
    {"Ctrl-Z right after CR leaves a lone CR", std::string("ab\r\x1A\n"), "ab\r"},
    {"Ctrl-Z first gives nothing", std::string("\x1A" "abc"), ""},
    {"zero bytes pass", std::string("a\0b\n", 4), std::string("a\0b\n", 4)},
    {"high bytes pass", "\xE9\xFF\x80\n", "\xE9\xFF\x80\n"},
    {"LF CR is not folded", "a\n\rb", "a\n\rb"},
    {"only CR", "\r", "\r"},
    {"many CR LF", "\r\n\r\n\r\n", "\n\n\n"},
};

TEST(TextReaderTest, DecodesUnderTextModeRulesInEveryChunkSize) {
  for (const auto& c : kDecodeCases) {
    for (std::size_t chunk : {0, 1, 2, 3, 7}) {
      for (std::size_t block : {1, 2, 3, 64 * 1024}) {
        EXPECT_EQ(DecodeAll(c.raw, chunk, block), c.text)
            << c.rule << " (chunk " << chunk << ", block " << block << ")";
      }
    }
  }
}

// A reader that splits lines folds CR LF itself; it can, since a CR LF is
// never split between two unfolded blocks.
TEST(TextReaderTest, UnfoldedBlocksKeepEachCrLfInOneBlock) {
  for (const auto& c : kDecodeCases) {
    for (std::size_t chunk : {0, 1, 2, 3, 7}) {
      // With block 1, "a\r\nb" holds the CR back, reads on, and hands over "\r\n" as one block of
      // two characters.
      for (std::size_t block : {1, 2, 3, 64 * 1024}) {
        platform::StringSource source(c.raw, chunk);
        TextReader reader(source, block);
        std::string folded;
        for (auto b = reader.NextUnfoldedBlock(); !b.empty(); b = reader.NextUnfoldedBlock()) {
          for (std::size_t i = 0; i < b.size(); ++i) {
            // A CR that comes last in a block is kept: the reader puts one there only when no line
            // feed follows it. In "a\r\r\nb" the first CR stays and the second is dropped.
            if (b[i] != '\r' || i + 1 == b.size() || b[i + 1] != '\n') folded += b[i];
          }
        }
        EXPECT_EQ(folded, c.text) << c.rule << " (chunk " << chunk << ", block " << block << ")";
      }
    }
  }
}

TEST(TextReaderTest, ReportsReadError) {
  platform::StringSource source("abc\ndef\n");
  source.FailAfter(4);
  TextReader reader(source);
  // The four bytes before the error are still handed over; the text ends as at a clean end, so
  // only failed() tells the two apart.
  EXPECT_EQ(ReadFoldedText(reader), "abc\n");
  EXPECT_TRUE(reader.failed());
}

TEST(TextReaderTest, CleanEndIsNotAnError) {
  platform::StringSource source("abc");
  TextReader reader(source);
  // Reads to the end first, since a read error could still come at a later read.
  while (!reader.NextUnfoldedBlock().empty()) {
  }
  EXPECT_FALSE(reader.failed());
}

}  // namespace
}  // namespace textstream
