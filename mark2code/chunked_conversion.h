// The line loop on several cores: the markup text is cut into chunks of
// whole lines, workers convert chunks at once, and one writer writes them
// strictly in order. A chunk's first lines may inherit the remembered row from
// the chunks before it: the writer, which knows that row, converts them again
// where the chunk started from another one.
#pragma once

#include "mark2code/chunk_settings.h"
#include "mark2code/conversion_warnings.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace mark2code {

using textstream::WorkersFor;

// Converts as ConvertMarkup does, with the same bytes written, the same
// warnings and the same reading of `in`, on `workers` threads (at least 1)
// that convert chunks and one that writes them. Where no thread can be
// started, converts on this thread alone.
void ConvertMarkupInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                           ConversionWarnings* warnings, const ChunkSettings& settings,
                           unsigned workers);

}  // namespace mark2code
