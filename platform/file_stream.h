// Files and the console as raw byte streams. Every file is opened in binary
// mode on every platform; the text-mode rules are applied by TextReader and
// TextWriter, never by the C runtime. Paths are UTF-8 on every platform.
#pragma once

#include <memory>
#include <string>

#include "platform/byte_stream.h"

namespace platform {

// Every opener below that returns null leaves the reason for
// LastSystemError().
class FileSource : public ByteSource {
 public:
  // Opens a file for reading. Null if it cannot be opened or is a directory.
  static std::unique_ptr<FileSource> Open(const std::string& path);
  // Opens a working file that this program wrote: never through a symbolic
  // link, only a regular file. Null otherwise.
  static std::unique_ptr<FileSource> OpenPrivate(const std::string& path);
  ~FileSource() override;
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool failed() const override { return failed_; }
  SystemError error() const override { return error_; }
  bool is_regular_file() const override { return regular_; }
  int descriptor() const { return fd_; }

 private:
  FileSource(int fd, bool regular) : fd_(fd), regular_(regular) {}
  int fd_;
  bool regular_;
  bool failed_ = false;
  SystemError error_;
};

class FileSink : public ByteSink {
 public:
  // Creates a file for writing, or empties an existing one. Null on failure.
  static std::unique_ptr<FileSink> Create(const std::string& path);
  // Creates a working file that only this program should touch: never through
  // a symbolic link, only as a regular file, readable by its owner alone.
  // Null if the name is a link, a directory or any other non-regular file.
  static std::unique_ptr<FileSink> CreatePrivate(const std::string& path);
  // Standard output, in binary mode; Close flushes nothing more but leaves
  // the descriptor open. On a Windows console the UTF-8 text is shown as such,
  // whatever the console's code page; redirected, the bytes are written as is.
  static std::unique_ptr<FileSink> StandardOutput();
  // Standard error, in the same way: for the reasons and warnings meant for
  // people, apart from the messages that scripts read on standard output.
  static std::unique_ptr<FileSink> StandardError();
  ~FileSink() override;
  bool Write(const char* data, std::size_t size) override;
  bool Close() override;
  SystemError error() const override { return error_; }

 protected:
  FileSink(int fd, bool owned) : fd_(fd), owned_(owned) {}

 private:
  // Descriptor 1 or 2, left open by Close.
  static std::unique_ptr<FileSink> StandardStream(int fd);

  int fd_;
  bool owned_;
  SystemError error_;  // of the first failed write or of the close
};

// True if `path` names the file already open as `source` (however the path is
// spelled: another path, a hard link, a symbolic link). False if it names no
// existing file. Files are told apart by their identity (device and inode, or
// on Windows volume serial and file index), never by name.
bool IsSameFile(const FileSource& source, const std::string& path);

// True if the two paths name one existing file.
bool IsSameFile(const std::string& a, const std::string& b);

// Removes a file directly (no command interpreter); false if that failed.
bool RemoveFile(const std::string& path);

}  // namespace platform
