// What both programs do before they open any file: descriptors 0, 1 and 2
// are made sure to be open, so that no file opened later takes the place of
// the console; and a write past the file-size limit fails as a write error,
// reported like any other, instead of ending the program by a signal.
#pragma once

namespace textstream {

void PrepareProcess();

}  // namespace textstream
