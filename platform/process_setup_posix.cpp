// Standard descriptors and the file-size signal on POSIX systems.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/process_setup.h"

namespace platform {

void PrepareProcess() {
  // A descriptor left closed by the caller ("<&- >&-") is opened on the null
  // device, so that the output file cannot become descriptor 1 and receive
  // the console text. Standard input is opened for writing only and the
  // other two for reading only, so that a program that uses them finds every
  // read or write failing, as it would on the closed descriptor.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
  // Without this, a write past "ulimit -f" ends the program by SIGXFSZ with
  // a partial file and no message; ignored, the write fails with EFBIG.
  std::signal(SIGXFSZ, SIG_IGN);
}

// A terminal's window is never made for one program alone here.
void ExplainInOwnWindow(std::string_view) {}

}  // namespace platform
