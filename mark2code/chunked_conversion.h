// The line loop on several cores: the markup text is cut into chunks of
// whole lines, workers convert chunks at once, and one writer writes them
// strictly in order. A chunk's first lines may inherit the remembered row from
// the chunks before it: the writer, which knows that row, converts them again
// where the chunk started from another one.
#pragma once

#include <cstddef>

#include "mark2code/conversion_warnings.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace mark2code {

struct ChunkSettings {
  static constexpr std::size_t kChunkSize = 256 * 1024;
  static constexpr std::size_t kLongestChunk = 2 * 1024 * 1024;
  static constexpr std::size_t kBytesInFlight = 10 * 1024 * 1024;
  static constexpr unsigned kMostWorkers = 6;

  // A chunk ends at the first line feed at or after this many characters,
  // so a long line makes a long chunk, never an empty one.
  std::size_t chunk_size = kChunkSize;
  // A chunk that would grow past this many characters is not gathered: its
  // last line is converted as it is read, once the chunks before it are
  // written, so that no line is held whole however long it is.
  std::size_t longest_chunk = kLongestChunk;
  // The memory for the markup text and the coded text of the chunks read and
  // not yet written, at most (a chunk can go past it as its line does).
  std::size_t bytes_in_flight = kBytesInFlight;
  // How many threads convert chunks; 0: one for each core available, at most
  // kMostWorkers, and none (the one-thread line loop) on one core.
  unsigned workers = 0;
  // Every chunk is converted from a row picked without looking at the lines
  // before it, mostly a wrong one, so that the writer puts right the first
  // lines of every chunk (for tests).
  bool guess_every_row = false;
};

// How many workers `settings` asks for on this machine; 0 where the text is
// best converted on one thread.
unsigned WorkersFor(const ChunkSettings& settings);

// Converts as ConvertMarkup does, with the same bytes written, the same
// warnings and the same reading of `in`, on `workers` threads (at least 1)
// that convert chunks and one that writes them. Where no thread can be
// started, converts on this thread alone.
void ConvertMarkupInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                           ConversionWarnings* warnings, const ChunkSettings& settings,
                           unsigned workers);

}  // namespace mark2code
