// The command line: mark2code input-file output-file, or a listing of the
// tag table asked for by a "?" ("??" for HTML) in the last argument.
#include "mark2code/command_line.h"

#include "mark2code/listing.h"

namespace mark2code {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  if (!args.empty() && WantsListing(args.back())) {
    result.action = CommandLine::Action::kListing;
    result.listing = args.back();
    return result;
  }
  if (args.size() < 3) return result;
  result.action = CommandLine::Action::kConvert;
  result.input = args[1];
  result.output = args[2];
  return result;
}

}  // namespace mark2code
