// How a run of either program ended, the one rule for the exit status that
// tells it to scripts, and the form of a console message that names a file.
#pragma once

#include <string_view>

#include "textstream/text_writer.h"

namespace textstream {

enum class Outcome {
  kDone,    // what was asked for was done: a conversion, a listing, the help line
  kFailed,  // a message on the console tells what failed
};

// 0 after a run that did what was asked and whose console text all reached
// standard output (`console_closed`); 1 after any failure.
inline int ExitStatus(Outcome outcome, bool console_closed) {
  return outcome == Outcome::kDone && console_closed ? 0 : 1;
}

// A console message that names a file: its fixed text, the name as given on
// the command line, and a line feed.
inline void SayWithName(TextWriter& console, std::string_view text, std::string_view name) {
  console.Write(text);
  console.Write(name);
  console.Write("\n");
}

}  // namespace textstream
