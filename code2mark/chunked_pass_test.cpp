// Each pass on several cores writes what the pass in turn writes and notes
// the same warnings: the tables of cases of the three passes through chunks
// of every small size, the translation pass's chunks also from a table-row
// mode guessed wrong on purpose, texts made to put a table, a repeated tag
// or a long line on the seam of two chunks, and every place a chunked pass
// can stop early, each of which ends every thread.
#include "code2mark/chunked_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "case_check.h"
#include "tests/support/chunk_ways.h"

namespace code2mark {
namespace {

using test_support::Chunks;
using test_support::Repeat;
using Way = test_support::ChunkWay;

enum class Pass { kJoin, kTranslation, kCollapsing, kCollapsingAllMarkup };

// Runs `pass` in turn (`sharing` null) or in chunks.
void RunPass(Pass pass, textstream::TextReader& in, textstream::TextWriter& out, ConversionWarnings* warnings,
             const PassSharing* sharing) {
  const PassSharing in_turn;
  const PassSharing& way = sharing != nullptr ? *sharing : in_turn;
  switch (pass) {
    case Pass::kJoin:
      RunJoinPassInChunks(in, out, warnings, way);
      break;
    case Pass::kTranslation:
      RunTranslationPassInChunks(in, out, way);
      break;
    case Pass::kCollapsing:
    case Pass::kCollapsingAllMarkup:
      RunCollapsingPassInChunks(in, out, pass == Pass::kCollapsingAllMarkup, way);
      break;
  }
}

using Converted = test_support::ConvertedText;

// `file` through `pass`, read `read_chunk` bytes at a time (0: all at once),
// in turn (`way` null) or in chunks.
Converted Convert(Pass pass, std::string_view file, std::size_t read_chunk, const Way* way) {
  return test_support::ConvertInMemory<ConversionWarnings>(
      file, read_chunk,
      [pass, way](textstream::TextReader& reader, textstream::TextWriter& out,
                  ConversionWarnings& warnings) {
        if (way == nullptr) {
          RunPass(pass, reader, out, &warnings, nullptr);
        } else {
          const PassSharing sharing{way->settings, way->workers};
          RunPass(pass, reader, out, &warnings, &sharing);
        }
      });
}

// Every way of chunks against the pass in turn, on the same reads.
void ExpectAllWaysAlike(Pass pass, std::string_view file, std::size_t read_chunk = 0) {
  test_support::ExpectEveryWayAlike(
      [&](const Way* way) { return Convert(pass, file, read_chunk, way); });
}

// The bytes the pass writes in turn, checked against the row; every way of
// chunks checked against them.
case_table::Conversion EveryWay(Pass pass) {
  return [pass](std::string_view file, std::size_t read_chunk, const std::string& options) {
    const Pass chosen = pass == Pass::kCollapsing && case_table::HasOption(options, "all")
                            ? Pass::kCollapsingAllMarkup
                            : pass;
    ExpectAllWaysAlike(chosen, file, read_chunk);
    return Convert(chosen, file, read_chunk, nullptr).written;
  };
}

CASE_TABLE_TEST(ChunkedJoinPassTable, JoinsLikeThePassInTurn, "join_pass.txt",
                case_table::Reading::kWholeAndInChunks, EveryWay(Pass::kJoin));
CASE_TABLE_TEST(ChunkedTranslationPassTable, TranslatesLikeThePassInTurn, "translation_pass.txt",
                case_table::Reading::kWholeAndInChunks, EveryWay(Pass::kTranslation));
CASE_TABLE_TEST(ChunkedCollapsingPassTable, CollapsesLikeThePassInTurn, "collapsing_pass.txt",
                case_table::Reading::kWholeAndInChunks, EveryWay(Pass::kCollapsing));

// The table of warnings: the joining pass notes each row's warnings alike
// in every way.
class ChunkedJoinWarningTest : public case_table::TableTest {};

TEST_P(ChunkedJoinWarningTest, NotesTheSameWarnings) {
  for (std::size_t read_chunk : {0, 1, 3}) {
    SCOPED_TRACE("read in chunks of " + std::to_string(read_chunk));
    ExpectAllWaysAlike(Pass::kJoin, GetParam().input, read_chunk);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ChunkedJoinWarningTest,
                         ::testing::ValuesIn(case_table::CaseRows("code2mark_warnings.txt")),
                         case_table::RowName);

// Every pass, every way, over `file`.
void ExpectEveryPassAlike(std::string_view file) {
  for (Pass pass : {Pass::kJoin, Pass::kTranslation, Pass::kCollapsing, Pass::kCollapsingAllMarkup}) {
    SCOPED_TRACE("pass " + std::to_string(static_cast<int>(pass)));
    ExpectAllWaysAlike(pass, file);
  }
}

TEST(ChunkSeamTest, ATableOverManyChunksAndItsEndInAStyleName) {
  const std::string rows = Repeat("a|>b|>c\n", 40);
  ExpectAllWaysAlike(Pass::kTranslation,
                     "before\n|htbs;r:0:0 " + rows + "|htbe after\n" + rows + "|htbs " + rows +
                         "|es~xhtbe. |> x\n" + rows + "|htbs\n|htbe\n|htbs " + Repeat("|> ", 300) + "\n");
}

// Where a line's codes are read depends on the mode it starts from: in a
// table "|>" is a cell and the "|htbs" after it a code that sets the mode,
// outside one "|>|htbs" is an unknown code and sets nothing.
TEST(ChunkSeamTest, ACodeThatSetsTheModeFromOneModeOnly) {
  ExpectAllWaysAlike(Pass::kTranslation, Repeat("a|>|htbs b\nc |> d\n", 30) + "|htbs\n" +
                                             Repeat("a|>|htbe b\nc |> d\n|htbs x|>|htbs\n", 30));
}

TEST(ChunkSeamTest, ARepeatedLeadingTagAtAChunkStart) {
  ExpectAllWaysAlike(Pass::kCollapsing, Repeat("<p>a\n<p>b\n<li>c\n<li>\n<li>\n<x no tag\n\n<p>d\n", 30));
  ExpectAllWaysAlike(Pass::kCollapsingAllMarkup, Repeat("<p>a\n<p>b\n<li>c\n<x no tag\n", 30));
  // The sentinel that the pass starts from matches a tag of that text.
  ExpectAllWaysAlike(Pass::kCollapsing, "<zrshark99>a\n<zrshark99>b\n");
  // A zero byte before the ">": the line has no leading tag.
  ExpectAllWaysAlike(Pass::kCollapsing, std::string("<p>a\n<p\0>b\n<p>c\n", 16));
}

TEST(ChunkSeamTest, AMegabyteLineAmongShortOnes) {
  const std::string lines = Repeat("|es~p. a line |> of |htbs codes|es~a x\">y\n<p>z\n", 200);
  ExpectEveryPassAlike(lines + "<p>" + std::string(1 << 20, 'x') + "|> y\n" + lines);
  // A megabyte line of zero bytes, and a last one without a line feed.
  ExpectEveryPassAlike(lines + std::string(1 << 20, '\0') + "\n" + lines + "<p>" + std::string(1 << 20, 'y'));
}

TEST(ChunkSeamTest, CarriageReturnsZeroBytesAndACtrlZInALaterChunk) {
  const std::string lines = Repeat("|es~p. x.\xE9z |l\r\n<p>a\rb\n", 100);
  ExpectEveryPassAlike(lines + std::string("a\0b\r\n", 5) + lines + "\r");
  ExpectEveryPassAlike(lines + "end\x1A" + lines);
}

// Each place where a chunked pass can stop early: the input that the reader
// reads, the output that the writer thread writes, and the output or the
// input while the reader converts a line too long to gather. Every thread
// ends, the input is read as far as in turn, and the bytes written are
// those the pass in turn writes.
const test_support::ChunkFailurePoint kFailurePoints[] = {
    {"the reader, in a later chunk", 150000, std::string::npos, false},
    {"the reader, in its first block", 1000, std::string::npos, false},
    {"the writer, in a later chunk", std::string::npos, 150000, false},
    {"the writer, at its first write", std::string::npos, 10, false},
    {"the writer, and the reader after it", 250000, 20000, false},
    {"the output, during a long line", std::string::npos, 300000, true},
    {"the output, before a long line", std::string::npos, 30, true},
    {"the input, during a long line", 300000, std::string::npos, true},
};

TEST(ChunkFailureTest, EveryFailurePointEndsEveryThread) {
  const std::string lines = Repeat("|es~p. a paragraph |htbs of |> some|htbe length, to fill chunks\n<p>a\n", 2000);
  for (Pass pass : {Pass::kJoin, Pass::kTranslation, Pass::kCollapsing}) {
    for (const test_support::ChunkFailurePoint& point : kFailurePoints) {
      SCOPED_TRACE(std::string(point.name) + ", pass " + std::to_string(static_cast<int>(pass)));
      const std::string file = test_support::FailureText(lines, point);
      // The whole pass in turn and on several threads, each over its own files.
      test_support::FailedRun runs[2];
      for (int chunked = 0; chunked < 2; ++chunked) {
        runs[chunked] = test_support::RunWithFaults(
            file, point, "out.txt", "the chunked pass",
            [pass, chunked](textstream::TextReader& reader, textstream::TextWriter& out) {
              ConversionWarnings warnings;
              const PassSharing sharing{Chunks(3000, true, 100000), 3};
              RunPass(pass, reader, out, &warnings, chunked == 1 ? &sharing : nullptr);
            });
      }
      test_support::ExpectStoppedAlike(runs[0], runs[1], point);
    }
  }
}

}  // namespace
}  // namespace code2mark
