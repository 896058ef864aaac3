// The mark2code program: the command line, the files, the console messages
// and the outcome of a run. A run is a listing of the tag table or one
// conversion of a markup file into a coded-text file.
#pragma once

#include <string>
#include <vector>

#include "textstream/byte_stream.h"

namespace mark2code {

enum class Outcome {
  kListed,     // the tag table was listed
  kConverted,  // the whole input was converted and the output written
  kFailed,     // a message on the console tells what failed
};

// Runs mark2code with the command line `arguments` (the program's own name
// first, as invoked), writing every message to `console` under the text-mode
// rule, and the reasons for people to `errors`. A console that cannot be
// written to makes the run fail.
Outcome RunMark2Code(const std::vector<std::string>& arguments, textstream::ByteSink& console,
                     textstream::ByteSink& errors);

// The exit status for an outcome: 0 after a listing or a conversion, else 1.
int ExitStatus(Outcome outcome);

}  // namespace mark2code
