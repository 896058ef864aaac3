// The file system of the machine, for the programs themselves.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/file_system.h"

namespace platform {

class DiskFileSystem : public FileSystem {
 public:
  // A run that waits for another in its folder says so on `notices`, when
  // given: the program's standard error.
  explicit DiskFileSystem(ByteSink* notices = nullptr) : notices_(notices) {}

  std::unique_ptr<ByteSource> Open(const std::string& path) override;
  std::unique_ptr<ByteSource> OpenPrivate(const std::string& path) override;
  std::unique_ptr<ByteSink> Create(const std::string& path) override;
  std::unique_ptr<ByteSink> CreatePrivate(const std::string& path) override;
  bool IsSameFile(const ByteSource& source, const std::string& path) override;
  bool IsSamePlace(const std::string& a, const std::string& b) override;
  bool Remove(const std::string& path) override;
  bool OverlapsFileWork() const override;
  bool WorthThreads(const ByteSource& input) const override;
  SystemError last_error() const override { return last_error_; }
  std::unique_ptr<FolderLock> LockFolder(const std::string& carrier,
                                         const std::string& name) override;

 private:
  // Keeps the reason of an opener's failure: null comes back with it.
  template <typename Opened>
  Opened Kept(Opened opened) {
    if (!opened) last_error_ = LastSystemError();
    return opened;
  }

  // The place of a name, resolved once for the run: a run compares its
  // names one after another, under the folder's lock and before it creates
  // any file but the lock's own, so each name stands for one place
  // throughout, and a name compared with both temp files is resolved once.
  const std::filesystem::path& PlaceOf(const std::string& name);

  ByteSink* notices_;
  SystemError last_error_;
  std::map<std::string, std::filesystem::path> places_;
};

}  // namespace platform
