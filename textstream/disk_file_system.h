// The file system of the machine, for the programs themselves.
#pragma once

#include "textstream/file_system.h"

namespace textstream {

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

  ByteSink* notices_;
  SystemError last_error_;
};

}  // namespace textstream
