// code2mark input-file output-file [mode]: converts a coded-text file into a
// markup file, or prints the help line when the last argument holds "?".
// Every rule lives in the library.
#include "code2mark/command_line.h"
#include "code2mark/program.h"
#include "program_frame/console_program.h"

int main(int argc, char** argv) {
  return textstream::RunConsoleProgram(argc, argv, code2mark::ParseCommandLine, code2mark::Run,
                                       code2mark::kOwnWindowLine);
}
