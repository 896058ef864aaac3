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

namespace program_frame {

// How a run ended: its exit status, and the first message it said.
struct RunEnd {
  int status = 1;
  SaidMessage said;
};

// Runs the program whose command line `parse` reads and whose `run` runs
// the request, for `args` (the program's name first) on `files`, its
// console on `console_sink` and its reasons on `errors`, and closes the
// console: a console that could not be written to fails the run.
template <typename Request>
RunEnd RunProgram(Request (*parse)(const std::vector<std::string>& args),
                  Outcome (*run)(const Request& request, platform::FileSystem& files,
                                 Console& console, platform::ByteSink& errors),
                  const std::vector<std::string>& args, platform::FileSystem& files,
                  platform::ByteSink& console_sink, platform::ByteSink& errors) {
  Console console(console_sink);
  const Outcome outcome = run(parse(args), files, console, errors);
  RunEnd end;
  end.status = ExitStatus(outcome, console.Close());
  end.said = console.first_said();
  return end;
}

}  // namespace program_frame
