// mark2code input-file output-file: converts a markup file into a coded-text
// file, or lists the tag table when the last argument holds "?". Every rule
// lives in the library.
#include <cstdlib>

#include "mark2code/command_line.h"
#include "mark2code/program.h"
#include "program_frame/console_program.h"

namespace {

// The arguments, and how the conversion is shared out to threads: for
// comparing builds over many small files cut into many chunks, which
// changes nothing the program writes.
mark2code::CommandLine ParseRequest(const std::vector<std::string>& args) {
  mark2code::CommandLine request = mark2code::ParseCommandLine(args);
  if (const char* chunks = std::getenv("MARK2CODE_CHUNKS")) {
    request.chunks = mark2code::ChunkSettingsFrom(chunks);
  }
  return request;
}

}  // namespace

int main(int argc, char** argv) {
  return program_frame::RunConsoleProgram(argc, argv, ParseRequest, mark2code::Run,
                                          mark2code::kOwnWindowLine);
}
