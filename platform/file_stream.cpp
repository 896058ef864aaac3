// Reading and writing open file descriptors in large blocks, the same on every
// platform. Opening files, standard output and the identity of files differ by
// platform: file_stream_posix.cpp and file_stream_windows.cpp.
#include "platform/file_stream.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32
using IoSize = unsigned int;
#else
using IoSize = std::size_t;
#endif

// Large reads and writes are split so every count fits the platform's type.
constexpr std::size_t kMaxIo = 1u << 30;

int CloseDescriptor(int fd) {
#ifdef _WIN32
  return _close(fd);
#else
  return ::close(fd);
#endif
}

}  // namespace

FileSource::~FileSource() { CloseDescriptor(fd_); }

std::size_t FileSource::Read(char* buffer, std::size_t capacity) {
  if (failed_) return 0;
  if (capacity > kMaxIo) capacity = kMaxIo;
  while (true) {
    auto got = ::read(fd_, buffer, static_cast<IoSize>(capacity));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    error_ = LastSystemError();
    failed_ = true;
    return 0;
  }
}

FileSink::~FileSink() {
  if (owned_ && fd_ >= 0) CloseDescriptor(fd_);
}

bool FileSink::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return false;
  while (size > 0) {
    std::size_t n = size > kMaxIo ? kMaxIo : size;
    auto put = ::write(fd_, data, static_cast<IoSize>(n));
    if (put < 0) {
      if (errno == EINTR) continue;
      if (error_.code == 0) error_ = LastSystemError();
      return false;
    }
    if (put == 0) {
      if (error_.code == 0) error_ = ErrnoError(ENOSPC);
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool FileSink::Close() {
  if (fd_ < 0) return false;
  int fd = fd_;
  fd_ = -1;
  if (!owned_) return true;
  if (CloseDescriptor(fd) == 0) return true;
  if (error_.code == 0) error_ = LastSystemError();
  return false;
}

}  // namespace platform
