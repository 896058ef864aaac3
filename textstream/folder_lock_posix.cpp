// The folder's lock on POSIX systems: an exclusive flock on the file that
// carries it, one of the files the runs take turns over. Every folder in
// which that file can be made can carry it, one that may be written but not
// read included; a lock on the folder itself would need the folder opened
// for reading.
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textstream/folder_lock.h"
#include "textstream/regular_file_posix.h"

namespace textstream {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

DiskFolderLock::DiskFolderLock(const std::string& carrier, const std::string&)
    : carrier_(carrier) {
  const char* name = carrier_.c_str();
  while (true) {
    // Something planted at the name (a link, a folder, a FIFO) is neither
    // opened nor followed.
    struct stat named;
    if (lstat(name, &named) == 0 && !S_ISREG(named.st_mode)) {
      status_ = Status::kCannotOpen;
      error_ = ErrnoError(NotRegularError(named));
      return;
    }
    bool created = true;
    int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      fd = ::open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      // Deleted by the run that held it since: try again.
      if (fd < 0 && errno == ENOENT) continue;
    }
    if (fd < 0) {
      status_ = Status::kCannotOpen;
      error_ = ErrnoError(errno);
      return;
    }
    struct stat opened;
    if (!KeepIfRegular(fd, &opened)) {
      error_ = ErrnoError(errno);
      status_ = Status::kCannotOpen;
      return;
    }
    int result;
    do {
      result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
      error_ = ErrnoError(errno);
      if (created) ::unlink(name);
      ::close(fd);
      status_ = Status::kCannotLock;
      return;
    }
    // The run that held the lock may have deleted the file at its end, and
    // another run may have made a new one: the lock counts only on the file
    // that still has the name.
    if (fstat(fd, &opened) == 0 && lstat(name, &named) == 0 && SameFile(opened, named)) {
      descriptor_ = fd;
      created_ = created;
      status_ = Status::kHeld;
      return;
    }
    ::close(fd);
  }
}

void DiskFolderLock::Abandon() {
  if (descriptor_ < 0 || !created_) return;
  // Only a file that is still empty is this run's own: a run that held the
  // lock before may have left the file behind, written, after a failure.
  struct stat opened;
  if (fstat(descriptor_, &opened) == 0 && opened.st_size == 0) ::unlink(carrier_.c_str());
  created_ = false;
}

DiskFolderLock::~DiskFolderLock() {
  // Closing the descriptor releases the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace textstream
