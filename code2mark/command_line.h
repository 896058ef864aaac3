// The command line: code2mark input-file output-file [mode]. A "?" in the
// last argument asks for the help line ("??" for silence); "all" anywhere in
// the third argument selects all markup mode.
#pragma once

#include <string>
#include <vector>

namespace code2mark {

struct CommandLine {
  enum class Action {
    kHelp,           // print the help line
    kQuietHelp,      // print nothing
    kMissingOutput,  // fewer than two file names
    kConvert,
  };
  Action action = Action::kMissingOutput;
  std::string input;
  std::string output;
  bool all_markup = false;
};

// `args` is the argument list with the program's name first.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace code2mark
