// How a converter shares a text out to threads: the size of a chunk of
// whole lines, the longest chunk gathered, the memory of the chunks in
// flight and the number of workers. It changes nothing the program writes.
#pragma once

#include <cstddef>
#include <string_view>

namespace textstream {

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
  // The memory for the text read and the text converted of the chunks read
  // and not yet written, at most (a chunk can go past it as its line does).
  std::size_t bytes_in_flight = kBytesInFlight;
  // How many threads convert chunks; 0: one for each core available, at most
  // kMostWorkers, and none (the one-thread line loop) on one core.
  unsigned workers = 0;
  // Every chunk is converted from what its lines inherit (a row, a mode)
  // picked without looking at the lines before it, mostly wrongly, so that
  // the writer puts right the first lines of every chunk (for tests).
  bool guess_every_row = false;

  // True where every setting is the default: only then may a small file be
  // converted without threads.
  bool IsStandard() const {
    const ChunkSettings standard;
    return chunk_size == standard.chunk_size && longest_chunk == standard.longest_chunk &&
           bytes_in_flight == standard.bytes_in_flight && workers == standard.workers &&
           guess_every_row == standard.guess_every_row;
  }
};

// The settings that `text` asks for, the others as they are by default:
// items separated by commas, "size=N" (the chunk size in characters),
// "longest=N" (the longest chunk gathered), "workers=N" and "guess" (every
// chunk starts from a guessed row), as in "size=300,workers=3,guess". An
// item not understood is passed over.
ChunkSettings ChunkSettingsFrom(std::string_view text);

// How many workers `settings` asks for on this machine; 0 where the text is
// best converted on one thread.
unsigned WorkersFor(const ChunkSettings& settings);

}  // namespace textstream
