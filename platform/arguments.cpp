// The program's command-line arguments as UTF-8 byte strings, split the way the
// platform splits a command line: on Windows blanks and tabs separate them,
// double quotes group them, and no wildcard is expanded.
#include "platform/arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/wide_text.h"

// The mingw runtime expands "*" and "?" in argv against the current directory
// unless this is 0; the arguments below come from the command line anyway, but
// the runtime should not list the directory for nothing.
extern "C" {
int _dowildcard = 0;
}
#endif

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
#ifdef _WIN32
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i) arguments.push_back(FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
  }
#endif
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace platform
