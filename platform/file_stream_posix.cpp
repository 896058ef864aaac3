// Opening files and standard output on POSIX systems, and telling two names of
// one file apart by device and inode. Files are opened in binary mode; the
// working files of a run are private: no symbolic link, regular files only.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/file_stream.h"
#include "platform/regular_file_posix.h"

#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace platform {

namespace {

// The kind of file open as `fd`: S_IFDIR, S_IFREG, ...; 0 if unknown.
mode_t KindOf(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Closes a descriptor that is given up on, leaving errno as `error` for the
// caller's reason.
void GiveUp(int fd, int error) {
  ::close(fd);
  errno = error;
}

// A working file is opened without blocking, so that a FIFO planted at its
// name cannot hold the run; once it is known to be a regular file, it is
// read and written as any file is.
void MakeBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

// Every opener that returns null leaves in errno why it did.
std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const mode_t kind = KindOf(fd);
  if (kind == S_IFDIR) {
    GiveUp(fd, EISDIR);
    return nullptr;
  }
  return std::unique_ptr<FileSource>(new FileSource(fd, kind == S_IFREG));
}

std::unique_ptr<FileSource> FileSource::OpenPrivate(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat st;
  if (fd < 0 || !KeepIfRegular(fd, &st)) return nullptr;
  MakeBlocking(fd);
  return std::unique_ptr<FileSource>(new FileSource(fd, true));
}

std::unique_ptr<FileSink> FileSink::Create(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::unique_ptr<FileSink>(new FileSink(fd, true));
}

std::unique_ptr<FileSink> FileSink::CreatePrivate(const std::string& path) {
  // Refuse a name that is already something other than a regular file before
  // opening it, so that opening cannot empty a device or block on a FIFO.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = NotRegularError(st);
    return nullptr;
  }
  // Opened without being emptied: a file left by an earlier run is emptied
  // only once it is known to be a regular file of this user's with no other
  // name, and made its owner's alone.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0 || !KeepIfRegular(fd, &st)) return nullptr;
  if (const int error = NotPrivateError(st)) {
    GiveUp(fd, error);
    return nullptr;
  }
  // Only a file that needs it is changed: ext4 flushes a file that was
  // truncated when it is closed, and emptying an empty temp file made each
  // pass wait for its whole temp file to reach the disk.
  if (((st.st_mode & 07777) != 0600 && fchmod(fd, 0600) != 0) ||
      (st.st_size != 0 && ftruncate(fd, 0) != 0)) {
    GiveUp(fd, errno);
    return nullptr;
  }
  MakeBlocking(fd);
  return std::unique_ptr<FileSink>(new FileSink(fd, true));
}

std::unique_ptr<FileSink> FileSink::StandardStream(int fd) {
  return std::unique_ptr<FileSink>(new FileSink(fd, false));
}

std::unique_ptr<FileSink> FileSink::StandardOutput() { return StandardStream(1); }

std::unique_ptr<FileSink> FileSink::StandardError() { return StandardStream(2); }

bool IsSameFile(const FileSource& source, const std::string& path) {
  struct stat open_st;
  struct stat path_st;
  if (fstat(source.descriptor(), &open_st) != 0) return false;
  if (stat(path.c_str(), &path_st) != 0) return false;
  return open_st.st_dev == path_st.st_dev && open_st.st_ino == path_st.st_ino;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  bool same = std::filesystem::equivalent(a, b, error);
  return !error && same;
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

}  // namespace platform
