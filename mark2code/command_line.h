// The command line: mark2code input-file output-file. A "?" in the last
// argument asks for the plain listing of the tag table, "??" for the listing
// as rows of an HTML table; with no argument at all, the last one is the
// program's own name.
#pragma once

#include <string>
#include <vector>

namespace mark2code {

struct CommandLine {
  enum class Action {
    kListing,        // list the tag table as `listing` asks
    kMissingOutput,  // fewer than two file names
    kConvert,
  };
  Action action = Action::kMissingOutput;
  std::string listing;  // the last argument, which tells the plain and the HTML listing apart
  std::string input;
  std::string output;
};

// `args` is the argument list with the program's name first.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace mark2code
