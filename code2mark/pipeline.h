// The three passes over files: the input through "zq67.txt" and "zq69.txt"
// to the output, each pass opening its input before its output and closing
// them in the same order (or, on files worth threads, the first two passes
// at once, the output still made only after both), and the temp files
// deleted after a completed run.
#pragma once

#include <cstddef>
#include <string>

#include "code2mark/line_ends.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "program_frame/console.h"
#include "textstream/chunk_settings.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

// Converts the file `input` of `files` into the file `output`, writing the
// run's messages to `console` and the reasons for people to `errors`; each
// pass reads and writes `block_size` bytes at a time, and converts its lines
// in chunks on several cores as `chunks` says, where threads are worth it
// for the input (any other chunks than the standard ones are always used).
// With `line_ends`, the first two passes run in turn and tell it where their
// lines end. True after a completed run; false after a failure, which leaves
// the temp files written so far in place.
bool ConvertFiles(platform::FileSystem& files, const std::string& input, const std::string& output,
                  bool all_markup, program_frame::Console& console, platform::ByteSink& errors,
                  std::size_t block_size = textstream::TextReader::kBlockSize,
                  const textstream::ChunkSettings& chunks = textstream::ChunkSettings(),
                  const PassLineEnds& line_ends = {});

}  // namespace code2mark
