// Each pass of code2mark on several cores: the pass's input is cut into
// chunks of whole lines, workers convert chunks at once with the pass's own
// line functions, and one writer writes them strictly in order, putting
// right what a chunk's first lines inherit from the lines before it (the
// table-row mode of the translation pass, the leading tag of the collapsing
// pass). The same bytes are written, the same warnings noted and the input
// read the same way as by the pass in turn.
#pragma once

#include <cstddef>

#include "code2mark/conversion_warnings.h"
#include "textstream/chunk_settings.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace code2mark {

// The memory of the chunks in flight of a pass where the settings are the
// standard ones: less than mark2code's, since a pass also holds the blocks
// of its file work read ahead and written behind, and the first two passes
// run at once, so that the whole run stays within 16 MB (at 6 MB a pass,
// 16.3 MB on a coded book and 16.9 MB on links; at 4 MB, 12.9 and 13.7 MB
// in the same time).
inline constexpr std::size_t kPassBytesInFlight = 4 * 1024 * 1024;

// How a pass shares its lines out: `workers` threads converting chunks cut
// as `settings` says; none, the pass in turn on the calling thread.
struct PassSharing {
  textstream::ChunkSettings settings;
  unsigned workers = 0;
};

// As RunJoinPass, RunTranslationPass and RunCollapsingPass, on the workers
// that `sharing` asks for. Where no thread can start, the pass runs in turn.
void RunJoinPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                         ConversionWarnings* warnings, const PassSharing& sharing);
void RunTranslationPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                                const PassSharing& sharing);
void RunCollapsingPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                               bool all_markup, const PassSharing& sharing);

}  // namespace code2mark
