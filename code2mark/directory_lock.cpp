// Runs in one directory take turns: the temp files have fixed names, so a
// run holds the current directory under an exclusive advisory lock while it
// creates, uses and deletes them. Runs in other directories never wait.
#include "code2mark/directory_lock.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace code2mark {

#ifndef _WIN32

DirectoryLock::DirectoryLock() {
  descriptor_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) return;
  int result;
  do {
    result = ::flock(descriptor_, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
}

DirectoryLock::~DirectoryLock() {
  // Closing the descriptor releases the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}

#else

// WINDOWS FALLBACK, NOT YET A LOCK: runs in one directory are not kept
// apart on Windows. A Windows build must supply a real exclusive lock on the
// current directory here (one that creates no file), for example a named
// mutex keyed by the directory's full path.
DirectoryLock::DirectoryLock() = default;
DirectoryLock::~DirectoryLock() = default;

#endif

}  // namespace code2mark
