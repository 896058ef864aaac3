// mark2code input-file output-file: converts a markup file into a coded-text
// file, or lists the tag table when the last argument holds "?". Every rule
// lives in the library.
#include <cstdlib>

#include "mark2code/command_line.h"
#include "mark2code/program.h"
#include "program_frame/console_program.h"

namespace {

// The run for the arguments, with the conversion shared out to threads as
// MARK2CODE_CHUNKS says: for comparing builds over many small files cut
// into many chunks, which changes nothing the program writes.
textstream::Outcome RunWithChunks(const std::vector<std::string>& args,
                                  textstream::FileSystem& files, textstream::Console& console,
                                  textstream::ByteSink& errors) {
  mark2code::CommandLine request = mark2code::ParseCommandLine(args);
  if (const char* chunks = std::getenv("MARK2CODE_CHUNKS")) {
    request.chunks = mark2code::ChunkSettingsFrom(chunks);
  }
  return mark2code::Run(request, files, console, errors);
}

}  // namespace

int main(int argc, char** argv) {
  return textstream::RunConsoleProgram(argc, argv, RunWithChunks, mark2code::kOwnWindowLine);
}
