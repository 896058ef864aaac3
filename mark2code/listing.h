// The two listings of the tag table on the console: a last command-line
// argument holding "?" asks for the plain listing, one holding "??" for the
// listing as rows of an HTML table.
#pragma once

#include <string_view>

#include "textstream/text_writer.h"

namespace mark2code {

// True if the last argument of the command line asks for a listing.
bool WantsListing(std::string_view last_argument);

// Writes the listing that `last_argument` asks for. A run that lists converts
// nothing, so the listings are marked cold and kept apart from the
// conversion's code: in a Release build, which inlines across files, listing
// code placed among the conversion's loops made tag-dense markup 5% slower.
[[gnu::cold]] void WriteListing(std::string_view last_argument, textstream::TextWriter& out);

[[gnu::cold]] void WritePlainListing(textstream::TextWriter& out);
[[gnu::cold]] void WriteHtmlListing(textstream::TextWriter& out);

}  // namespace mark2code
