// The program's command-line arguments as UTF-8 byte strings, split the way the
// platform splits a command line: on Windows blanks and tabs separate them,
// double quotes group them, and no wildcard is expanded, so "?" and "??"
// arrive as typed.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Element 0 is the program's name as invoked, then the arguments in order. On
// Windows they are read from the command line itself (as UTF-16, converted to
// UTF-8), so a file name in any script survives; elsewhere argv is taken as is.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace platform
