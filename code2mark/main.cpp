// code2mark input-file output-file [mode]: converts a coded-text file into a
// markup file, or prints the help line when the last argument holds "?".
// Every rule lives in the library.
#include <cstdlib>

#include "code2mark/command_line.h"
#include "code2mark/program.h"
#include "program_frame/console_program.h"

namespace {

// The arguments, and how each pass is shared out to threads: for comparing
// builds over many small files cut into many chunks, which changes nothing
// the program writes.
code2mark::CommandLine ParseRequest(const std::vector<std::string>& args) {
  code2mark::CommandLine request = code2mark::ParseCommandLine(args);
  if (const char* chunks = std::getenv("CODE2MARK_CHUNKS")) {
    request.chunks = textstream::ChunkSettingsFrom(chunks);
  }
  return request;
}

}  // namespace

int main(int argc, char** argv) {
  return program_frame::RunConsoleProgram(argc, argv, ParseRequest, code2mark::Run,
                                          code2mark::kOwnWindowLine);
}
