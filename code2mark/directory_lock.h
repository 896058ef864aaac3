// Runs in one directory take turns: the temp files have fixed names, so a
// run holds the current directory under an exclusive advisory lock while it
// creates, uses and deletes them. Runs in other directories never wait.
#pragma once

namespace code2mark {

class DirectoryLock {
 public:
  // Waits until no other run holds the current directory, then holds it
  // until destroyed. Creates no file.
  DirectoryLock();
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // False where the directory could not be locked (it cannot be opened for
  // reading, or its file system has no locks); the run then goes on alone.
  bool held() const { return held_; }

 private:
#ifdef _WIN32
  void* mutex_ = nullptr;  // the directory's named mutex
#else
  int descriptor_ = -1;  // the directory, under flock
#endif
  bool held_ = false;
};

}  // namespace code2mark
