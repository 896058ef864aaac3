// The line loop on several cores writes what the one-thread loop writes and
// notes the same warnings: the tables of cases through chunks of every small
// size, each chunk also from a row guessed wrong on purpose, and texts made
// to put a rule of reading or of the remembered row on the seam of two chunks.
#include "mark2code/chunked_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "case_check.h"
#include "mark2code/markup_converter.h"
#include "platform/memory_stream.h"
#include "tests/support/chunk_ways.h"

namespace mark2code {
namespace {

using test_support::Chunks;
using test_support::Repeat;
using Way = test_support::ChunkWay;

using Converted = test_support::ConvertedText;

// `file` converted, read `read_chunk` bytes at a time (0: all at once), on
// one thread (`way` null) or in chunks.
Converted Convert(std::string_view file, std::size_t read_chunk, const Way* way) {
  return test_support::ConvertInMemory<ConversionWarnings>(
      file, read_chunk,
      [way](textstream::TextReader& reader, textstream::TextWriter& out,
            ConversionWarnings& warnings) {
        if (way == nullptr) {
          ConvertMarkup(reader, out, &warnings);
        } else {
          ConvertMarkupInChunks(reader, out, &warnings, way->settings, way->workers);
        }
      });
}

// Every way of chunks against the one-thread loop, on the same reads.
void ExpectAllWaysAlike(std::string_view file, std::size_t read_chunk = 0) {
  test_support::ExpectEveryWayAlike([&](const Way* way) { return Convert(file, read_chunk, way); });
}

// The coded text of the one-thread loop, checked against the row; every way
// of chunks checked against it.
std::string ConvertEveryWay(std::string_view file, std::size_t read_chunk, const std::string&) {
  ExpectAllWaysAlike(file, read_chunk);
  return Convert(file, read_chunk, nullptr).written;
}

CASE_TABLE_TEST(ChunkedLineConversionTest, ConvertsLikeOneThread, "mark2code.txt",
                case_table::Reading::kWholeAndInChunks, ConvertEveryWay);

// The table of warnings: each row's warnings are told alike by every way.
class ChunkedWarningTest : public case_table::TableTest {};

TEST_P(ChunkedWarningTest, NotesTheSameWarnings) {
  const case_table::Case& row = GetParam();
  EXPECT_EQ(Convert(row.input, 0, nullptr).warnings, row.expected);
  for (std::size_t read_chunk : {0, 1, 3}) {
    SCOPED_TRACE("read in chunks of " + std::to_string(read_chunk));
    ExpectAllWaysAlike(row.input, read_chunk);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ChunkedWarningTest,
                         ::testing::ValuesIn(case_table::CaseRows("mark2code_warnings.txt")),
                         case_table::RowName);

TEST(ChunkSeamTest, ARowSetInOneChunkIsInheritedManyChunksLater) {
  ExpectAllWaysAlike("<h1>Title\n" + Repeat("plain text without a tag\n", 300) + "<li 2>item\n" +
                     Repeat("more\n", 200) + "<foo>not a row\n" + Repeat("\n", 50) + "last");
}

TEST(ChunkSeamTest, ACarriageReturnAtAChunkEndAndItsLineFeedAfter) {
  const std::string file = Repeat("<p>a\r\nb\r\r\nc\r\n\r\nd\re\r\n\r", 20);
  for (std::size_t read_chunk : {0, 1, 2, 3, 5, 6}) {
    SCOPED_TRACE("read in chunks of " + std::to_string(read_chunk));
    ExpectAllWaysAlike(file, read_chunk);
  }
}

TEST(ChunkSeamTest, ACtrlZInALaterChunkEndsTheText) {
  const std::string lines = Repeat("<p>line <b>x</b>\r\ntext\r\n", 100);
  ExpectAllWaysAlike(lines + "\x1A" "after\r\n<h1>never\r\n");
  ExpectAllWaysAlike(lines + "half a line\x1A" "after");
  ExpectAllWaysAlike(lines + "\x1A");
}

TEST(ChunkSeamTest, ZeroBytesAndTheLastLineWithoutALineFeed) {
  ExpectAllWaysAlike(Repeat(std::string("<h2>a\0b<i>\nc\0\0\n\0\n", 18), 40) + "<p>end\0x");
}

TEST(ChunkSeamTest, AMegabyteLineAmongShortOnes) {
  const std::string long_line = Repeat("<<<<<<<abc> text <h1> ", (1 << 20) / 22);
  const std::string file = "<h1>a\nb\n" + long_line + "\nc\n<p>d\n" + long_line + "\ne\n";
  const Converted one_thread = Convert(file, 0, nullptr);
  // Gathered whole into a chunk, and converted as it is read.
  const Way ways[] = {{"gathered", Chunks(4096, true), 3}, {"as read", Chunks(4096, true, 16384), 3}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const Converted chunked = Convert(file, 0, &way);
    EXPECT_TRUE(chunked.written == one_thread.written)
        << case_table::DescribeDifference(one_thread.written, chunked.written);
    EXPECT_EQ(chunked.warnings, one_thread.warnings);
  }
}

// More distinct tags not in the tag table than are told, first met in
// chunks converted before the chunks before them were merged: the counts
// of the tags told stay those of the whole text.
TEST(ChunkSeamTest, TheTagsToldAreCountedAcrossChunks) {
  std::string file;
  for (int line = 0; line < 200; ++line) {
    file += "<p>";
    for (int tag = 0; tag < 14; ++tag) file += "<t" + std::to_string((line * 5 + tag) % 23) + ">x ";
    file += "\n";
  }
  ExpectAllWaysAlike(file);
}

TEST(ChunkSeamTest, AFailedWriteInALaterChunkStopsTheWriter) {
  const std::string file = Repeat("<p>a paragraph of some length, to fill chunks\n", 20000);
  const Converted whole = Convert(file, 0, nullptr);
  for (std::size_t failing_write : {1, 2, 5}) {
    SCOPED_TRACE("write " + std::to_string(failing_write) + " fails");
    platform::StringSource source(file);
    textstream::TextReader reader(source);
    platform::StringSink sink;
    sink.FailAtWrite(failing_write);
    textstream::TextWriter out(sink, 4096);
    ConversionWarnings warnings;
    ConvertMarkupInChunks(reader, out, &warnings, Chunks(1000, true), 3);
    EXPECT_FALSE(out.Close());
    // What was written before is what the one-thread loop writes first.
    EXPECT_EQ(sink.data(), whole.written.substr(0, sink.data().size()));
    EXPECT_LT(sink.data().size(), whole.written.size());
  }
}

// Each place where a chunked run can stop early: the input that the reader
// reads, the output that the writer thread writes, and the output or the
// input while the reader converts a line too long to gather. Every thread
// ends, and the bytes written are those the one-thread loop writes first.
const test_support::ChunkFailurePoint kFailurePoints[] = {
    {"the reader, in a later chunk", 150000, std::string::npos, false},
    {"the reader, in its first block", 1000, std::string::npos, false},
    {"the writer, in a later chunk", std::string::npos, 150000, false},
    {"the writer, at its first write", std::string::npos, 10, false},
    {"the output, during a long line", std::string::npos, 300000, true},
    {"the output, before a long line", std::string::npos, 30, true},
    {"the input, during a long line", 300000, std::string::npos, true},
};

TEST(ChunkFailureTest, EveryFailurePointEndsEveryThread) {
  const std::string lines = Repeat("<p>a paragraph of some length, to fill chunks\n", 2000);
  for (const test_support::ChunkFailurePoint& point : kFailurePoints) {
    SCOPED_TRACE(point.name);
    const std::string file = test_support::FailureText(lines, point);
    // The whole run on one thread and on several, each over its own files.
    const test_support::FailedRun one_thread = test_support::RunWithFaults(
        file, point, "out.bru", "the chunked run",
        [](textstream::TextReader& reader, textstream::TextWriter& out) {
          ConversionWarnings warnings;
          ConvertMarkup(reader, out, &warnings);
        });
    const test_support::FailedRun chunked = test_support::RunWithFaults(
        file, point, "out.bru", "the chunked run",
        [](textstream::TextReader& reader, textstream::TextWriter& out) {
          ConversionWarnings warnings;
          ConvertMarkupInChunks(reader, out, &warnings, Chunks(3000, true, 100000), 3);
        });
    test_support::ExpectStoppedAlike(one_thread, chunked, point);
  }
}

}  // namespace
}  // namespace mark2code
