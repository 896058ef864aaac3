// The frame of both programs' main: the process made safe before any file
// is opened, the arguments taken from the platform, the files of the disk,
// the console on standard output and the reasons on standard error, one
// run, and the exit status; in a console window made for the program alone,
// a line on how to use it and a wait for a key.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arguments.h"
#include "platform/byte_stream.h"
#include "platform/disk_file_system.h"
#include "platform/file_stream.h"
#include "platform/process_setup.h"
#include "program_frame/run_outcome.h"
#include "textstream/text_writer.h"

namespace textstream {

template <typename Request>
int RunConsoleProgram(int argc, char** argv,
                      Request (*parse)(const std::vector<std::string>& args),
                      Outcome (*run)(const Request& request, FileSystem& files,
                                     TextWriter& console, ByteSink& errors),
                      std::string_view own_window_line) {
  PrepareProcess();
  // On Windows from the command line itself, as UTF-8 and with no wildcard
  // expanded; elsewhere argv as is.
  std::vector<std::string> args = ProgramArguments(argc, argv);
  std::unique_ptr<FileSink> standard_output = FileSink::StandardOutput();
  std::unique_ptr<FileSink> standard_error = FileSink::StandardError();
  TextWriter console(*standard_output);
  DiskFileSystem files(standard_error.get());
  Outcome outcome = run(parse(args), files, console, *standard_error);
  int status = ExitStatus(outcome, console.Close());
  ExplainInOwnWindow(own_window_line);
  return status;
}

}  // namespace textstream
