// How mark2code shares a conversion out to threads: the size of a chunk of
// whole lines, the longest chunk gathered, the memory of the chunks in
// flight and the number of workers. It changes nothing the program writes.
#pragma once

#include <cstddef>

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

}  // namespace mark2code
