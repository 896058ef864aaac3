// The check of the line ends a code2mark pass tells its observer: read
// whole and in pieces of 1 and 3 bytes, the pass writes what it writes
// without an observer, and the output between one told end and the next is
// what the input line became.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "code2mark/line_ends.h"
#include "platform/memory_stream.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

// Keeps the output offsets a pass tells at each line's end.
struct RecordedEnds final : LineEnds {
  void LineEnded(std::uint64_t written) override { ends.push_back(written); }
  std::vector<std::uint64_t> ends;
};

// Runs `run_pass(reader, writer, observer)` on `input`: it must write
// `expected` (the file's bytes) and tell one end after each of `pieces`.
template <typename RunPass>
void ExpectLineEnds(const std::string& input, const std::string& expected,
                    const std::vector<std::string>& pieces, RunPass run_pass) {
  for (const std::size_t chunk : {0, 1, 3}) {
    SCOPED_TRACE(chunk);
    platform::StringSource source(input, chunk);
    textstream::TextReader reader(source);
    platform::StringSink sink;
    textstream::TextWriter writer(sink);
    RecordedEnds recorded;
    run_pass(reader, writer, &recorded);
    writer.Close();
    EXPECT_EQ(sink.data(), expected);
    ASSERT_EQ(recorded.ends.size(), pieces.size());
    std::uint64_t from = 0;
    for (std::size_t line = 0; line < pieces.size(); ++line) {
      EXPECT_EQ(sink.data().substr(from, recorded.ends[line] - from), pieces[line]) << "line " << line;
      from = recorded.ends[line];
    }
  }
}

}  // namespace code2mark
