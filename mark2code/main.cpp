// mark2code input-file output-file: converts a markup file into a coded-text
// file, or lists the tag table when the last argument holds "?". Every rule
// lives in the library.
#include "mark2code/command_line.h"
#include "mark2code/program.h"
#include "textstream/console_program.h"

int main(int argc, char** argv) {
  return textstream::RunConsoleProgram(argc, argv, mark2code::ParseCommandLine, mark2code::Run);
}
