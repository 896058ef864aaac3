// Runs in one directory take turns: the temp files have fixed names, so a
// run holds the current directory's lock while it creates, uses and deletes
// them, and a run that cannot have the lock does not go on. Runs in other
// directories never wait.
#pragma once

namespace code2mark {

class DirectoryLock {
 public:
  enum class Status {
    kHeld,        // this run has the directory to itself until the lock ends
    kCannotOpen,  // the first temp file, which carries the lock, cannot be made
    kCannotLock,  // the directory gives no lock: the run must not go on
  };

  // Waits until no other run holds the current directory, then holds it
  // until destroyed. On POSIX systems the lock is carried by the first temp
  // file, "zq67.txt", which is made for it (never through a symbolic link,
  // never emptied here); on Windows no file is made.
  DirectoryLock();
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  Status status() const { return status_; }
  // The system's error number of a failure, for the reason shown to people.
  int error() const { return error_; }

  // For a run refused before it wrote anything: removes the temp file again
  // if taking the lock made it, so the refused run leaves the folder as it was.
  void Abandon();

 private:
  Status status_ = Status::kCannotLock;
  int error_ = 0;
#ifdef _WIN32
  void* mutex_ = nullptr;  // the directory's named mutex
#else
  int descriptor_ = -1;  // "zq67.txt", under flock
  bool created_ = false;  // this run made "zq67.txt" to carry the lock
#endif
};

}  // namespace code2mark
