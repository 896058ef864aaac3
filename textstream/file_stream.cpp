#include "textstream/file_stream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif

namespace textstream {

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

bool IsDirectory(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_BINARY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (IsDirectory(fd)) {
    CloseDescriptor(fd);
    return nullptr;
  }
  return std::unique_ptr<FileSource>(new FileSource(fd, path));
}

std::unique_ptr<FileSource> FileSource::OpenPrivate(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_BINARY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseDescriptor(fd);
    return nullptr;
  }
#ifndef _WIN32
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#endif
  return std::unique_ptr<FileSource>(new FileSource(fd, path));
}

FileSource::~FileSource() { CloseDescriptor(fd_); }

std::size_t FileSource::Read(char* buffer, std::size_t capacity) {
  if (failed_) return 0;
  if (capacity > kMaxIo) capacity = kMaxIo;
  while (true) {
    auto got = ::read(fd_, buffer, static_cast<IoSize>(capacity));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    failed_ = true;
    return 0;
  }
}

std::unique_ptr<FileSink> FileSink::Create(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::unique_ptr<FileSink>(new FileSink(fd, true));
}

std::unique_ptr<FileSink> FileSink::CreatePrivate(const std::string& path) {
  // Refuse a name that is already something other than a regular file before
  // opening it, so that opening cannot empty a device or block on a FIFO.
  struct stat st;
#ifdef _WIN32
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
#else
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
#endif
  int fd = ::open(path.c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                  0600);
  if (fd < 0) return nullptr;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseDescriptor(fd);
    return nullptr;
  }
#ifndef _WIN32
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#endif
  return std::unique_ptr<FileSink>(new FileSink(fd, true));
}

std::unique_ptr<FileSink> FileSink::StandardOutput() {
#ifdef _WIN32
  _setmode(1, O_BINARY);
#endif
  return std::unique_ptr<FileSink>(new FileSink(1, false));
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
      return false;
    }
    if (put == 0) return false;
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
  return CloseDescriptor(fd) == 0;
}

bool IsSameFile(const FileSource& source, const std::string& path) {
#ifdef _WIN32
  return IsSameFile(source.path(), path);
#else
  struct stat open_st;
  struct stat path_st;
  if (fstat(source.descriptor(), &open_st) != 0) return false;
  if (stat(path.c_str(), &path_st) != 0) return false;
  return open_st.st_dev == path_st.st_dev && open_st.st_ino == path_st.st_ino;
#endif
}

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  bool same = std::filesystem::equivalent(a, b, error);
  return !error && same;
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

}  // namespace textstream
