// The lock by which runs in one folder take turns, on the machine's file
// system: on POSIX systems an exclusive flock on a file of the folder that
// carries it, on Windows a named mutex.
#pragma once

#include <string>

#include "textstream/file_system.h"

namespace textstream {

class DiskFolderLock final : public FolderLock {
 public:
  // Waits until no other run holds the current folder, then holds it until
  // destroyed (see FileSystem::LockFolder).
  DiskFolderLock(const std::string& carrier, const std::string& name);
  ~DiskFolderLock() override;
  DiskFolderLock(const DiskFolderLock&) = delete;
  DiskFolderLock& operator=(const DiskFolderLock&) = delete;

  Status status() const override { return status_; }
  SystemError error() const override { return error_; }
  void Abandon() override;

 private:
  Status status_ = Status::kCannotLock;
  SystemError error_;
#ifdef _WIN32
  void* mutex_ = nullptr;  // the folder's named mutex
#else
  std::string carrier_;
  int descriptor_ = -1;   // the carrier, under flock
  bool created_ = false;  // this run made the carrier to hold the lock
#endif
};

}  // namespace textstream
