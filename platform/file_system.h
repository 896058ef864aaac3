// The files a run opens, creates, compares and removes, behind one interface:
// the programs run on the disk (DiskFileSystem), their tests and fuzz
// harnesses on files held in memory (MemoryFileSystem), where any open,
// read, write or close can be made to fail.
#pragma once

#include <memory>
#include <string>

#include "platform/byte_stream.h"
#include "platform/system_error.h"

namespace platform {

// The lock by which runs in one folder take turns over files of fixed names.
class FolderLock {
 public:
  enum class Status {
    kHeld,        // this run has the folder to itself until the lock ends
    kCannotOpen,  // the file that carries the lock cannot be made
    kCannotLock,  // the folder gives no lock: the run must not go on
    kNotPrivate,  // the file that carries the lock is no working file of
                  // this run's (another user's, or one with another name):
                  // not waited for, and refused where the run would make it
  };
  virtual ~FolderLock() = default;
  virtual Status status() const = 0;
  // Why the lock could not be had, for the reason shown to people.
  virtual SystemError error() const = 0;
  // The run begins to write its files: the file that carries the lock is
  // then one of them, and stays when the lock ends. Until then the end of
  // the lock removes that file again if taking the lock made it, so a run
  // refused before it wrote anything leaves the folder as it was.
  virtual void BeginWriting() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens a file for reading. Null if it cannot be opened or is a folder.
  virtual std::unique_ptr<ByteSource> Open(const std::string& path) = 0;
  // Opens a working file that this program wrote: never through a symbolic
  // link, only a regular file. Null otherwise.
  virtual std::unique_ptr<ByteSource> OpenPrivate(const std::string& path) = 0;
  // Creates a file for writing, or empties an existing one. Null on failure.
  virtual std::unique_ptr<ByteSink> Create(const std::string& path) = 0;
  // Creates a working file that only this program should touch: never
  // through a symbolic link, only as a regular file, readable by its owner
  // alone. Null if the name is a link, a folder or any other non-regular
  // file, a file with another name (a hard link), or another user's file.
  virtual std::unique_ptr<ByteSink> CreatePrivate(const std::string& path) = 0;

  // True if `path` names the file open as `source`, however spelled. False
  // if it names no existing file. `source` came from Open or OpenPrivate.
  virtual bool IsSameFile(const ByteSource& source, const std::string& path) = 0;
  // True if the two names stand for one place: one existing file, or, for a
  // name that does not exist yet, the same place once links and "." and
  // ".." are resolved.
  virtual bool IsSamePlace(const std::string& a, const std::string& b) = 0;

  // Removes a file; false if that failed.
  virtual bool Remove(const std::string& path) = 0;

  // True if a pass over these files should read ahead and write behind on
  // threads of its own: the kernel's copies of the disk's files then run
  // while the pass converts, where the run may use more than one core.
  // Files held in memory cost no such copies.
  virtual bool OverlapsFileWork() const { return false; }
  // True if a run on `input` may start threads of its own: false for a file
  // small enough to convert in less time than starting a thread takes.
  virtual bool WorthThreads(const ByteSource& input) const {
    (void)input;
    return true;
  }

  // Why the last Open, OpenPrivate, Create or CreatePrivate that returned
  // null failed.
  virtual SystemError last_error() const = 0;

  // Waits until no other run holds the current folder's lock, then holds it
  // until the lock is destroyed. On POSIX systems the lock is carried by the
  // file `carrier` in the current folder, made for it if needed (never
  // through a symbolic link, never emptied here); on Windows by a mutex
  // named after `name` and the folder's identity. A run that waits a moment
  // says so once, where the file system tells its notices.
  virtual std::unique_ptr<FolderLock> LockFolder(const std::string& carrier,
                                                 const std::string& name) = 0;
};

}  // namespace platform
