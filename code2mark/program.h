// One run of code2mark for its command line: the help line, or one
// conversion of a coded-text file into a markup file, with its console
// messages and its outcome.
#pragma once

#include "code2mark/command_line.h"
#include "code2mark/line_ends.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "program_frame/console.h"
#include "program_frame/run_outcome.h"

namespace code2mark {

// Runs `request` on `files`, writing every message to `console` and the
// reasons for people to `errors`. The programs' one frame,
// textstream::RunProgram, closes the console and takes the exit status.
program_frame::Outcome Run(const CommandLine& request, platform::FileSystem& files,
                           program_frame::Console& console, platform::ByteSink& errors);
// The same, telling `line_ends` where the lines of the joining and the
// translation passes end.
program_frame::Outcome RunTellingLineEnds(const CommandLine& request, platform::FileSystem& files,
                                          program_frame::Console& console,
                                          platform::ByteSink& errors,
                                          const PassLineEnds& line_ends);

}  // namespace code2mark
