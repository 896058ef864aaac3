// Lines for people on standard error: the program's name, a colon and the
// text, one line each, apart from the messages that scripts read on standard
// output.
#pragma once

#include <initializer_list>
#include <string_view>

#include "textstream/byte_stream.h"

namespace textstream {

// Writes "PROGRAM: " and the parts of the text, then a line feed, to
// `errors`. Allocates nothing, so it also serves after memory ran out. A
// failed write is not reported any further: standard error is the last place
// to report it.
void ReportError(ByteSink& errors, std::string_view program,
                 std::initializer_list<std::string_view> text);

// The system's own words for an error number ("No such file or directory").
std::string_view SystemReason(int error);

}  // namespace textstream
