// Fuzz harness for code2mark's three passes chained as the program runs them,
// on files held in memory: the input through "zq67.txt" and "zq69.txt" to
// the output, each file read in chunks through blocks of the sizes the
// leading byte picks, with every property of a conversion checked.
//
// Leading byte: bits 0-2 the chunk size, bits 3-5 the block size, bit 6 all
// markup mode, bit 7 the files read ahead and written behind on threads of
// their own. Read in chunks, each pass also converts its lines in chunks of
// a few characters on several threads, from modes guessed wrong, the chunk
// size and the longest chunk picked by bits 0-2 as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "in_memory_run.h"
#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"
#include "textstream/chunk_settings.h"

namespace {

// Chunks of lines of 1 to 36 characters, lines past three chunks converted
// as they are read.
textstream::ChunkSettings LineChunksFor(std::uint8_t mode) {
  textstream::ChunkSettings chunks;
  chunks.chunk_size = 1 + (mode & 7u) * 5;
  chunks.longest_chunk = 3 * chunks.chunk_size;
  chunks.workers = 3;
  chunks.guess_every_row = true;
  return chunks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const bool all_markup = (mode & 0x40) != 0;
  const bool overlapped = (mode & 0x80) != 0;
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  // An input refused on its first raw bytes (UTF-16, a word-processor or
  // zip file, markup text) is refused however it is read; the properties of
  // a conversion, such as a last line without its line feed converting as
  // with it, are for the inputs that are converted (an old .doc's signature
  // holds a Ctrl-Z, so the text before it is no refusal).
  if (code2mark::ConvertCodesFile(raw, all_markup).empty()) {
    FUZZ_CHECK(code2mark::ConvertCodesFile(raw, all_markup, fuzz::ChunkFor(mode),
                                           fuzz::BlockFor(mode), overlapped, LineChunksFor(mode))
                   .empty(),
               "an input refused fed whole is refused fed in chunks");
    return 0;
  }
  fuzz::CheckConversion(
      [all_markup, overlapped, mode](std::string_view file, std::size_t chunk, std::size_t block) {
        // Fed whole in turn, in chunks overlapped where the leading byte says
        // and each pass's lines in chunks: the two must give the same bytes.
        const bool whole = block == textstream::TextReader::kBlockSize;
        return code2mark::ConvertCodesFile(file, all_markup, chunk, block, overlapped && !whole,
                                           whole ? textstream::ChunkSettings() : LineChunksFor(mode));
      },
      raw, mode, /*takes_off_byte_order_mark=*/true);
  return 0;
}
