// For the working files of a run on POSIX systems: what is at a name that
// should be a regular file of this run's own, and the reason given when it
// is something else.
#pragma once

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The error given for something other than a regular file at a working
// file's name: a link is never followed, a folder is not a file, and
// anything else (a FIFO, a device) is in the way.
inline int NotRegularError(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return EEXIST;
}

// True if `fd` is open on a regular file, whose status is then in `*st`.
// Otherwise closes `fd` and leaves in errno why it was given up.
inline bool KeepIfRegular(int fd, struct stat* st) {
  if (fstat(fd, st) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  if (S_ISREG(st->st_mode)) return true;
  ::close(fd);
  errno = NotRegularError(*st);
  return false;
}

// Why a regular file (of status `st`) is no file this run may take for its
// own working file, or 0 if it is one: EMLINK for a file with another name,
// since emptied through a hard link the other name's file would be lost;
// EPERM for another user's file, which only its owner (or the superuser)
// may make private.
inline int NotPrivateError(const struct stat& st) {
  if (st.st_nlink > 1) return EMLINK;
  if (st.st_uid != geteuid() && geteuid() != 0) return EPERM;
  return 0;
}

}  // namespace platform
