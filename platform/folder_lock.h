// The lock by which runs in one folder take turns, on the machine's file
// system: on POSIX systems an exclusive flock on a file of the folder that
// carries it, on Windows a named mutex. A run that has waited a moment for
// another says so once, so that nobody takes the wait for a hang.
#pragma once

#include <chrono>
#include <string>

#include "platform/byte_stream.h"
#include "platform/error_report.h"
#include "platform/file_system.h"

namespace platform {

class DiskFolderLock final : public FolderLock {
 public:
  // Waits until no other run holds the current folder, then holds it until
  // destroyed (see FileSystem::LockFolder); a wait longer than kPatience is
  // told on `notices`, when given, led by the program's `name`.
  DiskFolderLock(const std::string& carrier, const std::string& name, ByteSink* notices);
  ~DiskFolderLock() override;
  DiskFolderLock(const DiskFolderLock&) = delete;
  DiskFolderLock& operator=(const DiskFolderLock&) = delete;

  Status status() const override { return status_; }
  SystemError error() const override { return error_; }
  void BeginWriting() override;

 private:
#ifndef _WIN32
  int OpenCarrier(bool* created);
#endif

  Status status_ = Status::kCannotLock;
  SystemError error_;
#ifdef _WIN32
  void* mutex_ = nullptr;  // the folder's named mutex
#else
  std::string carrier_;
  int descriptor_ = -1;   // the carrier, under flock
  bool created_ = false;  // this run made the carrier, and has not begun writing
#endif
};

// How long a run waits for another in its folder before it says so.
inline constexpr std::chrono::milliseconds kPatience{1000};

// The one line that says a run waits for another in its folder.
inline void SayWaiting(ByteSink* notices, const std::string& name) {
  if (notices == nullptr) return;
  ReportError(*notices, name, {"waiting for another ", name, " run in this folder to finish"});
}

}  // namespace platform
