// How a run of either program ended, and the one rule for the exit status
// that tells it to scripts.
#pragma once

namespace program_frame {

enum class Outcome {
  kDone,    // what was asked for was done: a conversion, a listing, the help line
  kFailed,  // a message on the console tells what failed
};

// 0 after a run that did what was asked and whose console text all reached
// standard output (`console_closed`); 1 after any failure.
inline int ExitStatus(Outcome outcome, bool console_closed) {
  return outcome == Outcome::kDone && console_closed ? 0 : 1;
}

}  // namespace program_frame
