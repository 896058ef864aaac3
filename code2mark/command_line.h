// The command line: code2mark input-file output-file [mode]. A "?" in the
// last argument asks for the help line ("??" for silence); "all" anywhere in
// the third argument selects all markup mode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textstream/chunk_settings.h"

namespace code2mark {

// On standard error after a run in a console window made for code2mark
// alone (a double-click on code2mark.exe), before it waits for a key.
inline constexpr std::string_view kOwnWindowLine =
    "code2mark: to convert a book, drop it on \"Coded text to markup text\" (the desktop "
    "shortcut, or Send to) or on code2mark-drop.exe, or type code2mark BOOK.bru BOOK.htm in a "
    "Command Prompt window; press a key to close this window";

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
  // How each pass shares its lines out to threads: by default, or as asked
  // for by the environment variable CODE2MARK_CHUNKS (see ChunkSettingsFrom).
  textstream::ChunkSettings chunks;
};

// `args` is the argument list with the program's name first.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace code2mark
