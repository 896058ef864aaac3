// One run of either program, framed the same for the console programs'
// main, the web page and the tests: the command line in, the program run on
// the files it is given, its console written to one sink and the reasons for
// people to another, and out the exit status with the first message said.
#pragma once

#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "program_frame/console.h"
#include "program_frame/run_outcome.h"

namespace textstream {

// A program: its run for a command line (the program's name first), on
// `files`, with its messages on `console` and its reasons on `errors`.
using Program = Outcome (*)(const std::vector<std::string>& args, FileSystem& files,
                            Console& console, ByteSink& errors);

// How a run ended: its exit status, and the first message it said.
struct RunEnd {
  int status = 1;
  SaidMessage said;
};

// Runs `program` for `args` on `files`, its console on `console_sink`, and
// closes the console: the exit status tells a console that could not be
// written to as a failure.
inline RunEnd RunProgram(Program program, const std::vector<std::string>& args, FileSystem& files,
                         ByteSink& console_sink, ByteSink& errors) {
  Console console(console_sink);
  const Outcome outcome = program(args, files, console, errors);
  RunEnd end;
  end.status = ExitStatus(outcome, console.Close());
  end.said = console.first_said();
  return end;
}

}  // namespace textstream
