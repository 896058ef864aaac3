// What both programs do before they open any file: descriptors 0, 1 and 2
// are made sure to be open, so that no file opened later takes the place of
// the console; and a write past the file-size limit fails as a write error,
// reported like any other, instead of ending the program by a signal. And
// what a program does at its end in a console window of its own.
#pragma once

#include <string_view>

namespace platform {

void PrepareProcess();

// After a run in a console window that was made for this program alone (on
// Windows, the program double-clicked): writes `line` on standard error and
// waits for a key, so that the window does not close before it is read. A
// run from a console, a script or a pipe goes on at once; so does every run
// elsewhere than on Windows.
void ExplainInOwnWindow(std::string_view line);

}  // namespace platform
