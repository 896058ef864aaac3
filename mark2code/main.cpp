// mark2code: converts a markup file into a coded-text file, or lists the tag
// table when the last argument holds "?". Every rule lives in the library.
#include <memory>
#include <string>
#include <vector>

#include "mark2code/program.h"
#include "textstream/arguments.h"
#include "textstream/file_stream.h"
#include "textstream/process_setup.h"

int main(int argc, char** argv) {
  textstream::PrepareProcess();
  // On Windows from the command line itself, as UTF-8 and with no wildcard
  // expanded; elsewhere argv as is.
  std::vector<std::string> arguments = textstream::ProgramArguments(argc, argv);
  std::unique_ptr<textstream::FileSink> console = textstream::FileSink::StandardOutput();
  std::unique_ptr<textstream::FileSink> errors = textstream::FileSink::StandardError();
  return mark2code::ExitStatus(mark2code::RunMark2Code(arguments, *console, *errors));
}
