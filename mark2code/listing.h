// The two listings of the tag table on the console: a last command-line
// argument holding "?" asks for the plain listing, one holding "??" for the
// listing as rows of an HTML table.
#pragma once

#include <string_view>

#include "textstream/text_writer.h"

namespace mark2code {

// True if the last argument of the command line asks for a listing.
bool WantsListing(std::string_view last_argument);

// Writes the listing that `last_argument` asks for.
void WriteListing(std::string_view last_argument, textstream::TextWriter& out);

void WritePlainListing(textstream::TextWriter& out);
void WriteHtmlListing(textstream::TextWriter& out);

}  // namespace mark2code
