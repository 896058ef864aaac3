// One run of code2mark from its argument list: the help test, the check for
// two file names, the conversion, and the exit status (0 only after a
// completed run or the help test, 1 after every failure).
#include "code2mark/program.h"

#include "code2mark/command_line.h"
#include "code2mark/pipeline.h"

#include <new>

#include "textstream/error_report.h"

namespace code2mark {

int RunCode2Mark(const std::vector<std::string>& args, textstream::TextWriter& console,
                 textstream::ByteSink& errors) {
  CommandLine request = ParseCommandLine(args);
  switch (request.action) {
    case CommandLine::Action::kHelp:
      console.Write("\nConvert new brl/htm to bru format\n\n");
      return 0;
    case CommandLine::Action::kQuietHelp:
      return 0;
    case CommandLine::Action::kMissingOutput:
      console.Write("\nNull output file name.\n");
      return 1;
    case CommandLine::Action::kConvert:
      break;
  }
  try {
    return ConvertFiles(request.input, request.output, request.all_markup, console, errors) ? 0 : 1;
  } catch (const std::bad_alloc&) {
    // An element is held whole while it is translated, so a large enough one
    // can use up the memory. The files are closed as the stack unwinds, and
    // the temp files stay as after any other failure.
    console.Write("\nNot enough memory to convert: ");
    console.Write(request.input);
    console.Write("\n");
    textstream::ReportError(errors, "code2mark",
                            {"out of memory while converting '", request.input, "'"});
    return 1;
  }
}

}  // namespace code2mark
