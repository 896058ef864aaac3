// The command line: code2mark input-file output-file [mode]. A "?" in the
// last argument asks for the help line ("??" for silence); "all" anywhere in
// the third argument selects all markup mode.
#include "code2mark/command_line.h"

namespace code2mark {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  // With no arguments the last element is the program's own name.
  if (!args.empty() && args.back().find('?') != std::string::npos) {
    bool quiet = args.back().find("??") != std::string::npos;
    result.action = quiet ? CommandLine::Action::kQuietHelp : CommandLine::Action::kHelp;
    return result;
  }
  if (args.size() < 3) return result;
  result.action = CommandLine::Action::kConvert;
  result.input = args[1];
  result.output = args[2];
  result.all_markup = args.size() > 3 && args[3].find("all") != std::string::npos;
  return result;
}

}  // namespace code2mark
