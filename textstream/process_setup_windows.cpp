// Standard descriptors on Windows: a program started without one of its
// standard handles has that descriptor closed in the C runtime.
#include <fcntl.h>
#include <io.h>

#include "textstream/process_setup.h"

namespace textstream {

void PrepareProcess() {
  // A closed descriptor is opened on the null device, standard input for
  // writing only and the other two for reading only, so that no file opened
  // later takes its number and every use of it still fails.
  for (int fd = 0; fd <= 2; ++fd) {
    if (_get_osfhandle(fd) != -1 && _get_osfhandle(fd) != -2) continue;
    int opened = _open("NUL", (fd == 0 ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
    if (opened >= 0 && opened != fd) {
      _dup2(opened, fd);
      _close(opened);
    }
  }
}

}  // namespace textstream
