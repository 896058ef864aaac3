// A failure as the system reported it, kept at the moment it happened so
// that the reason shown to people is the system's own.
#pragma once

#include <string>

namespace platform {

struct SystemError {
  int code = 0;          // 0: no error is known
  bool windows = false;  // a Windows error code rather than an errno value
};

// The error of the system call that has just failed: errno on POSIX; on
// Windows the system's error code where it gave one (so a file open in
// another program says so), else the C runtime's errno.
SystemError LastSystemError();

// An errno value as a SystemError.
inline SystemError ErrnoError(int code) { return SystemError{code, false}; }

// The system's own words for an error ("No such file or directory").
std::string SystemReason(SystemError error);

}  // namespace platform
