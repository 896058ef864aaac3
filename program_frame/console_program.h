// The main of both programs: the process made safe before any file is
// opened, the arguments taken from the platform, the files of the disk, the
// console on standard output and the reasons on standard error, one run in
// the programs' one frame, and the exit status; in a console window made for
// the program alone, a line on how to use it and a wait for a key.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arguments.h"
#include "platform/disk_file_system.h"
#include "platform/file_stream.h"
#include "platform/process_setup.h"
#include "program_frame/program_run.h"

namespace program_frame {

template <typename Request>
int RunConsoleProgram(int argc, char** argv, Request (*parse)(const std::vector<std::string>& args),
                      Outcome (*run)(const Request& request, platform::FileSystem& files,
                                     Console& console, platform::ByteSink& errors),
                      std::string_view own_window_line) {
  platform::PrepareProcess();
  // On Windows from the command line itself, as UTF-8 and with no wildcard
  // expanded; elsewhere argv as is.
  const std::vector<std::string> args = platform::ProgramArguments(argc, argv);
  const std::unique_ptr<platform::FileSink> standard_output = platform::FileSink::StandardOutput();
  const std::unique_ptr<platform::FileSink> standard_error = platform::FileSink::StandardError();
  platform::DiskFileSystem files(standard_error.get());
  const int status = RunProgram(parse, run, args, files, *standard_output, *standard_error).status;
  platform::ExplainInOwnWindow(own_window_line);
  return status;
}

}  // namespace program_frame
