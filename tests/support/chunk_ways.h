// What the tests of both converters' runs in chunks share: the ways of
// cutting a text into chunks that every chunked run is held to the run in
// turn over, a run over text in memory, and the run of one conversion over files that fail at a
// given point, under a time limit, so that a chunked run that stops early is held to the run in
// turn that stops there too.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "case_check.h"
#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"
#include "tests/support/time_limit.h"
#include "textstream/chunk_settings.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace test_support {

// One way of cutting a text into chunks: its name in a failure, the
// settings and how many workers convert.
struct ChunkWay {
  const char* name;
  textstream::ChunkSettings settings;
  unsigned workers;
};

inline textstream::ChunkSettings Chunks(
    std::size_t size, bool guess, std::size_t longest = 1 << 20,
    std::size_t in_flight = textstream::ChunkSettings::kBytesInFlight) {
  textstream::ChunkSettings settings;
  settings.chunk_size = size;
  settings.longest_chunk = longest;
  settings.bytes_in_flight = in_flight;
  settings.guess_every_row = guess;
  return settings;
}

// Small chunks, what a chunk inherits guessed wrong or looked for, lines
// gathered or converted as they are read, few chunks in flight or many.
inline const ChunkWay kChunkWays[] = {
    {"chunks of 1", Chunks(1, false), 3},
    {"chunks of 1, starts guessed", Chunks(1, true), 3},
    {"chunks of 2, starts guessed, one worker", Chunks(2, true), 1},
    {"chunks of 3, lines past 12 as read", Chunks(3, false, 12), 2},
    {"chunks of 3, starts guessed, lines past 12 as read", Chunks(3, true, 12), 4},
    {"chunks of 7, starts guessed", Chunks(7, true), 3},
    {"chunks of 7, starts guessed, 40 bytes in flight", Chunks(7, true, 1 << 20, 40), 2},
    {"chunks of 16, lines past 40 as read", Chunks(16, false, 40), 3},
    {"chunks of 64, starts guessed", Chunks(64, true), 2},
};

// What a conversion held in memory left: the bytes written, the warnings
// told of "in.txt", and whether the output closed.
struct ConvertedText {
  std::string written;
  std::string warnings;
  bool closed = false;
};

// `file` converted by `run(reader, out, warnings)`, read `read_chunk` bytes
// at a time (0: all at once); the warnings told by the program's own
// ReportWarnings.
template <typename Warnings, typename Run>
ConvertedText ConvertInMemory(std::string_view file, std::size_t read_chunk, const Run& run) {
  platform::StringSource source(file, read_chunk);
  textstream::TextReader reader(source);
  platform::StringSink sink;
  textstream::TextWriter out(sink);
  Warnings warnings;
  run(reader, out, warnings);
  ConvertedText converted;
  converted.closed = out.Close();
  converted.written = sink.data();
  platform::StringSink errors;
  ReportWarnings(warnings, "in.txt", errors);
  converted.warnings = errors.data();
  return converted;
}

// `convert(way)` in every way of chunks writes and tells what `convert(null)`,
// the run in turn, does.
inline void ExpectEveryWayAlike(const std::function<ConvertedText(const ChunkWay*)>& convert) {
  const ConvertedText in_turn = convert(nullptr);
  for (const ChunkWay& way : kChunkWays) {
    SCOPED_TRACE(way.name);
    const ConvertedText chunked = convert(&way);
    EXPECT_TRUE(chunked.closed);
    EXPECT_TRUE(chunked.written == in_turn.written)
        << case_table::DescribeDifference(in_turn.written, chunked.written);
    EXPECT_EQ(chunked.warnings, in_turn.warnings);
  }
}

inline std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// A place where a chunked run can stop early: after how many bytes the
// input's read and the output's write fail (npos: never), and whether a line
// too long to gather stands early in the text.
struct ChunkFailurePoint {
  const char* name;
  std::size_t read_fails_after;
  std::size_t write_fails_after;
  bool long_line;
};

// The text a failure point is run over: `lines` twice, or with a line of
// 600000 characters after their first 2000.
inline std::string FailureText(const std::string& lines, const ChunkFailurePoint& point) {
  return point.long_line ? lines.substr(0, 2000) + "<p>" + std::string(600000, 'x') + "\n" + lines
                         : lines + lines;
}

// What a run that may fail left: the bytes written, and whether the read
// failed and the output closed.
struct FailedRun {
  std::string written;
  bool read_failed = false;
  bool closed = false;
};

using TextConversion = std::function<void(textstream::TextReader&, textstream::TextWriter&)>;

// Runs `convert` from "in.txt", holding `text`, into `output_name`, in
// files of their own that fail at `point`; fails the test program where the
// run has not ended within 30 seconds (`what` names it).
inline FailedRun RunWithFaults(const std::string& text, const ChunkFailurePoint& point,
                               const char* output_name, const char* what,
                               const TextConversion& convert) {
  platform::MemoryFileSystem files(4096);
  files.Write("in.txt", text);
  files.FaultsOf("in.txt").read_fails_after = point.read_fails_after;
  files.FaultsOf(output_name).write_fails_after = point.write_fails_after;
  std::unique_ptr<platform::ByteSource> input = files.Open("in.txt");
  std::unique_ptr<platform::ByteSink> output = files.Create(output_name);
  textstream::TextReader reader(*input);
  textstream::TextWriter out(*output, 4096);
  EndsWithin(30, what, [&] { convert(reader, out); });
  FailedRun run;
  run.read_failed = reader.failed();
  run.closed = out.Close();
  output.reset();
  EXPECT_TRUE(files.Read(output_name, &run.written));
  return run;
}

// The chunked run stopped where the run in turn did, at `point`: the same
// read failure, the same failed output, the same bytes written.
inline void ExpectStoppedAlike(const FailedRun& in_turn, const FailedRun& chunked,
                               const ChunkFailurePoint& point) {
  EXPECT_EQ(chunked.read_failed, in_turn.read_failed);
  EXPECT_EQ(chunked.closed, in_turn.closed);
  EXPECT_EQ(chunked.closed, point.write_fails_after == std::string::npos);
  EXPECT_EQ(chunked.read_failed, point.read_fails_after != std::string::npos);
  EXPECT_TRUE(chunked.written == in_turn.written)
      << case_table::DescribeDifference(in_turn.written, chunked.written);
}

}  // namespace test_support
