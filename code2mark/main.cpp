// code2mark input-file output-file [mode]: converts coded text into markup
// text. Every message goes to standard output, a reason for people to
// standard error; a failed write to standard output also makes the exit
// status 1.
#include <string>
#include <vector>

#include "code2mark/program.h"
#include "textstream/arguments.h"
#include "textstream/file_stream.h"
#include "textstream/process_setup.h"
#include "textstream/text_writer.h"

int main(int argc, char** argv) {
  textstream::PrepareProcess();
  // On Windows from the command line itself, as UTF-8 and with no wildcard
  // expanded; elsewhere argv as is.
  std::vector<std::string> args = textstream::ProgramArguments(argc, argv);
  auto standard_output = textstream::FileSink::StandardOutput();
  auto standard_error = textstream::FileSink::StandardError();
  textstream::TextWriter console(*standard_output);
  int status = code2mark::RunCode2Mark(args, console, *standard_error);
  if (!console.Close()) status = 1;
  return status;
}
