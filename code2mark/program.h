// One run of code2mark from its argument list: the help test, the check for
// two file names, the conversion, and the exit status (0 only after a
// completed run or the help test, 1 after every failure).
#pragma once

#include <string>
#include <vector>

#include "textstream/byte_stream.h"
#include "textstream/text_writer.h"

namespace code2mark {

// `args` is the argument list with the program's name first; every message
// goes to `console`, the reasons for people to `errors`. Returns the exit
// status.
int RunCode2Mark(const std::vector<std::string>& args, textstream::TextWriter& console,
                 textstream::ByteSink& errors);

}  // namespace code2mark
