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

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/folder_lock.h"
#include "platform/regular_file_posix.h"

namespace platform {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the flock on `fd`, waiting while another run holds it. A flock
// cannot be waited for with a time limit, so for the first moment it is
// asked for again and again, at growing intervals; once the moment is over
// the run says it waits (once: `*announced`) and waits in the kernel. False
// if the folder gives no lock, with the reason in errno.
bool TakeTurn(int fd, const std::string& name, ByteSink* notices, bool* announced) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point patience_ends = Clock::now() + kPatience;
  std::chrono::milliseconds interval(1);
  while (!*announced) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (Clock::now() >= patience_ends) {
      SayWaiting(notices, name);
      *announced = true;
      break;
    }
    std::this_thread::sleep_for(interval);
    interval = std::min(interval * 2, std::chrono::milliseconds(16));
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

// Opens the carrier for the lock, made for it if it does not exist
// (`*created`). Something planted at the name (a link, a folder, a FIFO) is
// neither opened nor followed; a file that is no working file of this run's
// is neither locked nor waited for. -1, with the status and reason set,
// where the carrier cannot serve.
int DiskFolderLock::OpenCarrier(bool* created) {
  const char* name = carrier_.c_str();
  while (true) {
    struct stat named;
    if (lstat(name, &named) == 0 && !S_ISREG(named.st_mode)) {
      status_ = Status::kCannotOpen;
      error_ = ErrnoError(NotRegularError(named));
      return -1;
    }
    *created = true;
    int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
      *created = false;
      fd = ::open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      // Deleted by the run that held it since: try again.
      if (fd < 0 && errno == ENOENT) continue;
    }
    struct stat opened;
    if (fd < 0 || !KeepIfRegular(fd, &opened)) {
      status_ = Status::kCannotOpen;
      error_ = ErrnoError(errno);
      return -1;
    }
    if (const int error = NotPrivateError(opened)) {
      ::close(fd);
      status_ = Status::kNotPrivate;
      error_ = ErrnoError(error);
      return -1;
    }
    return fd;
  }
}

DiskFolderLock::DiskFolderLock(const std::string& carrier, const std::string& name,
                               ByteSink* notices)
    : carrier_(carrier) {
  bool announced = false;
  while (true) {
    bool created;
    const int fd = OpenCarrier(&created);
    if (fd < 0) return;
    if (!TakeTurn(fd, name, notices, &announced)) {
      error_ = ErrnoError(errno);
      if (created) ::unlink(carrier_.c_str());
      ::close(fd);
      status_ = Status::kCannotLock;
      return;
    }
    // The run that held the lock may have deleted the file at its end, and
    // another run may have made a new one: the lock counts only on the file
    // that still has the name.
    struct stat opened;
    struct stat named;
    if (fstat(fd, &opened) == 0 && lstat(carrier_.c_str(), &named) == 0 &&
        SameFile(opened, named)) {
      descriptor_ = fd;
      created_ = created;
      status_ = Status::kHeld;
      return;
    }
    ::close(fd);
  }
}

void DiskFolderLock::BeginWriting() { created_ = false; }

DiskFolderLock::~DiskFolderLock() {
  if (descriptor_ < 0) return;
  // A carrier this run made, for a run that wrote nothing, goes again while
  // the lock is held; only a file that is still empty is this run's own: a
  // run that held the lock before may have left the file behind, written,
  // after a failure.
  struct stat opened;
  if (created_ && fstat(descriptor_, &opened) == 0 && opened.st_size == 0) {
    ::unlink(carrier_.c_str());
  }
  // Closing the descriptor releases the lock.
  ::close(descriptor_);
}

}  // namespace platform
