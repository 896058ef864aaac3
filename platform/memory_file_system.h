// Files held in memory, for tests, fuzzing and benchmarks: the same runs as
// on the disk, with no disk. Every file can be made to fail where a real one
// can (on opening, part way through reading or writing, on closing), and the
// folder's lock can be refused, so each failure path of a run is one row of
// a table.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform {

class MemoryFileSystem : public FileSystem {
 public:
  // How one name misbehaves. Offsets count bytes of the file.
  struct Faults {
    bool open_fails = false;    // opening the name for reading fails
    bool create_fails = false;  // creating the name fails
    std::size_t read_fails_after = std::string::npos;   // a read error past this
    std::size_t write_fails_after = std::string::npos;  // a write error past this
    bool close_fails = false;   // closing a sink of this name fails
  };

  // Sources hand out at most `chunk` bytes a read (0: as many as asked for).
  explicit MemoryFileSystem(std::size_t chunk = 0) : chunk_(chunk) {}

  // Makes every pass over these files read ahead and write behind on
  // threads of its own, as on the disk, so that those paths are tested on
  // every file and fault here. Off unless set.
  void OverlapFileWork(bool overlap) { overlap_ = overlap; }

  void Write(const std::string& name, const std::string& bytes) { files_[Key(name)] = bytes; }
  // True if the file exists; its bytes in `bytes` if given.
  bool Read(const std::string& name, std::string* bytes = nullptr) const;
  const std::map<std::string, std::string>& files() const { return files_; }
  Faults& FaultsOf(const std::string& name) { return faults_[Key(name)]; }
  // The status every lock of the folder gets (held unless set).
  void SetLockStatus(FolderLock::Status status) { lock_status_ = status; }
  // How many times the folder's lock was taken.
  int locks_taken() const { return locks_taken_; }

  // A source reads its file as it is when read, also while a sink writes
  // it; a file must not be removed while a source of it is open.
  std::unique_ptr<ByteSource> Open(const std::string& path) override;
  std::unique_ptr<ByteSource> OpenPrivate(const std::string& path) override;
  // A sink writes straight into its file, so what a failed run wrote stays;
  // a file must not be removed while a sink of it is open.
  std::unique_ptr<ByteSink> Create(const std::string& path) override;
  std::unique_ptr<ByteSink> CreatePrivate(const std::string& path) override;
  bool IsSameFile(const ByteSource& source, const std::string& path) override;
  bool IsSamePlace(const std::string& a, const std::string& b) override;
  bool Remove(const std::string& path) override;
  bool OverlapsFileWork() const override { return overlap_; }
  // A name that is missing fails as ENOENT, one whose opening was made to
  // fail as EACCES; reads fail as EIO, writes as ENOSPC, closes as EIO.
  SystemError last_error() const override { return last_error_; }
  std::unique_ptr<FolderLock> LockFolder(const std::string& carrier,
                                         const std::string& name) override;

 private:
  // One spelling for each place: "./a" and "a" are one file.
  static std::string Key(const std::string& name);
  Faults FaultsFor(const std::string& key) const;

  std::size_t chunk_;
  bool overlap_ = false;
  std::map<std::string, std::string> files_;
  std::map<std::string, Faults> faults_;
  FolderLock::Status lock_status_ = FolderLock::Status::kHeld;
  int locks_taken_ = 0;
  SystemError last_error_;
};

}  // namespace platform
