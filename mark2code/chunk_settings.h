// How mark2code shares a conversion out to threads: the settings that both
// converters share (see textstream/chunk_settings.h). They change nothing
// the program writes.
#pragma once

#include "textstream/chunk_settings.h"

namespace mark2code {

using textstream::ChunkSettings;

}  // namespace mark2code
