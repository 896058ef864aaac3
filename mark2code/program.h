// One run of mark2code for its command line: a listing of the tag table or
// one conversion of a markup file into a coded-text file, with its console
// messages and its outcome.
#pragma once

#include "mark2code/command_line.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "program_frame/console.h"
#include "program_frame/run_outcome.h"

namespace mark2code {

// Runs `request` on `files`, writing every message to `console` and the
// reasons for people to `errors`. The programs' one frame,
// textstream::RunProgram, closes the console and takes the exit status.
program_frame::Outcome Run(const CommandLine& request, platform::FileSystem& files,
                           program_frame::Console& console, platform::ByteSink& errors);

}  // namespace mark2code
