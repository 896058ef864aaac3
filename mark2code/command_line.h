// The command line: mark2code input-file output-file. A "?" in the last
// argument asks for the plain listing of the tag table, "??" for the listing
// as rows of an HTML table; with no argument at all, the last one is the
// program's own name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mark2code/chunk_settings.h"

namespace mark2code {

// On standard error after a run in a console window made for mark2code
// alone (a double-click on mark2code.exe), before it waits for a key.
inline constexpr std::string_view kOwnWindowLine =
    "mark2code: to convert a book, drop it on \"Markup text to coded text\" (the desktop "
    "shortcut, or Send to) or on mark2code-drop.exe, or type mark2code BOOK.txt BOOK.bru in a "
    "Command Prompt window; press a key to close this window";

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
  // How the conversion is shared out to threads, which changes nothing it
  // writes. Never from the arguments: tests set it, and the program takes it
  // from the environment variable MARK2CODE_CHUNKS (see ChunkSettingsFrom).
  ChunkSettings chunks;
};

// `args` is the argument list with the program's name first.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The settings of MARK2CODE_CHUNKS, as in "size=300,workers=3,guess".
using textstream::ChunkSettingsFrom;

}  // namespace mark2code
