// One run of code2mark for its command line: the help line, the check for
// two file names, and the conversion, which ends as every failure does when
// the memory runs out.
#include "code2mark/program.h"

#include <new>

#include "code2mark/console_texts.h"
#include "code2mark/pipeline.h"
#include "platform/error_report.h"

namespace code2mark {

program_frame::Outcome Run(const CommandLine& request, platform::FileSystem& files,
                           program_frame::Console& console, platform::ByteSink& errors) {
  return RunTellingLineEnds(request, files, console, errors, PassLineEnds{});
}

program_frame::Outcome RunTellingLineEnds(const CommandLine& request, platform::FileSystem& files,
                                          program_frame::Console& console,
                                          platform::ByteSink& errors,
                                          const PassLineEnds& line_ends) {
  using program_frame::Outcome;
  switch (request.action) {
    case CommandLine::Action::kHelp:
      console.Write(console_texts::kHelp);
      return Outcome::kDone;
    case CommandLine::Action::kQuietHelp:
      return Outcome::kDone;
    case CommandLine::Action::kMissingOutput:
      console.Say(console_texts::kNullOutputName);
      platform::ReportError(errors, "code2mark",
                            {"usage: code2mark CODED-FILE MARKUP-FILE [all], or code2mark '?' "
                             "for the help line"});
      return Outcome::kFailed;
    case CommandLine::Action::kConvert:
      break;
  }
  try {
    return ConvertFiles(files, request.input, request.output, request.all_markup, console, errors,
                        textstream::TextReader::kBlockSize, request.chunks, line_ends)
               ? Outcome::kDone
               : Outcome::kFailed;
  } catch (const std::bad_alloc&) {
    // An element is held whole while it is translated, so a large enough one
    // can use up the memory. The files are closed as the stack unwinds, and
    // the temp files stay as after any other failure.
    console.Say(console_texts::kOutOfMemory, request.input);
    platform::ReportError(errors, "code2mark",
                          {"out of memory while converting '", request.input, "'"});
    return Outcome::kFailed;
  }
}

}  // namespace code2mark
