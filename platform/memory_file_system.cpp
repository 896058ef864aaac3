// Files held in memory, each with the faults a test gives it.
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// Reads the file's bytes as they are when read, as a file on disk is read:
// a file still being written is read as far as it is written, so that a
// pass can read back what the pass before it writes. The file must not be
// removed while a source of it is open.
class MemorySource final : public ByteSource {
 public:
  MemorySource(std::string key, const std::string* file, std::size_t chunk, std::size_t fails_after)
      : key_(std::move(key)), file_(file), chunk_(chunk), fails_after_(fails_after) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (failed_) return 0;
    const std::size_t limit = std::min(file_->size(), fails_after_);
    if (position_ >= limit) {
      if (fails_after_ <= file_->size()) failed_ = true;
      return 0;
    }
    std::size_t n = std::min(capacity, limit - position_);
    if (chunk_ != 0) n = std::min(n, chunk_);
    std::memcpy(buffer, file_->data() + position_, n);
    position_ += n;
    return n;
  }
  bool failed() const override { return failed_; }
  SystemError error() const override { return failed() ? ErrnoError(EIO) : SystemError(); }
  bool is_regular_file() const override { return true; }
  const std::string& key() const { return key_; }

 private:
  std::string key_;
  const std::string* file_;
  std::size_t chunk_;
  std::size_t fails_after_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

// Writes straight into the file, so what a failed run wrote stays there.
class MemorySink final : public ByteSink {
 public:
  MemorySink(std::string* file, std::size_t fails_after, bool close_fails)
      : file_(file), fails_after_(fails_after), close_fails_(close_fails) {}

  bool Write(const char* data, std::size_t size) override {
    if (failed_ || closed_) return false;
    if (file_->size() + size > fails_after_) {
      file_->append(data, fails_after_ - std::min(fails_after_, file_->size()));
      failed_ = true;
      return false;
    }
    file_->append(data, size);
    return true;
  }
  bool Close() override {
    if (closed_) return false;
    closed_ = true;
    return !close_fails_ && !failed_;
  }
  // A write fails as on a full disk, a close as on a device that gave up.
  SystemError error() const override {
    if (failed_) return ErrnoError(ENOSPC);
    return close_fails_ && closed_ ? ErrnoError(EIO) : SystemError();
  }

 private:
  std::string* file_;
  std::size_t fails_after_;
  bool close_fails_;
  bool failed_ = false;
  bool closed_ = false;
};

// The lock of a folder that only runs in this memory use: held at once, or
// refused as the test said.
class MemoryFolderLock final : public FolderLock {
 public:
  explicit MemoryFolderLock(Status status) : status_(status) {}
  Status status() const override { return status_; }
  SystemError error() const override {
    return status_ == Status::kHeld ? SystemError() : ErrnoError(ENOLCK);
  }
  void BeginWriting() override {}

 private:
  Status status_;
};

}  // namespace

std::string MemoryFileSystem::Key(const std::string& name) {
  std::string key = name;
  while (key.size() > 2 && key.compare(0, 2, "./") == 0) key.erase(0, 2);
  return key;
}

MemoryFileSystem::Faults MemoryFileSystem::FaultsFor(const std::string& key) const {
  auto found = faults_.find(key);
  return found == faults_.end() ? Faults() : found->second;
}

bool MemoryFileSystem::Read(const std::string& name, std::string* bytes) const {
  auto found = files_.find(Key(name));
  if (found == files_.end()) return false;
  if (bytes != nullptr) *bytes = found->second;
  return true;
}

std::unique_ptr<ByteSource> MemoryFileSystem::Open(const std::string& path) {
  const std::string key = Key(path);
  const Faults faults = FaultsFor(key);
  auto found = files_.find(key);
  if (faults.open_fails || found == files_.end()) {
    last_error_ = ErrnoError(faults.open_fails ? EACCES : ENOENT);
    return nullptr;
  }
  return std::make_unique<MemorySource>(key, &found->second, chunk_, faults.read_fails_after);
}

std::unique_ptr<ByteSource> MemoryFileSystem::OpenPrivate(const std::string& path) {
  return Open(path);
}

std::unique_ptr<ByteSink> MemoryFileSystem::Create(const std::string& path) {
  const std::string key = Key(path);
  const Faults faults = FaultsFor(key);
  if (faults.create_fails) {
    last_error_ = ErrnoError(EACCES);
    return nullptr;
  }
  std::string& file = files_[key];
  file.clear();
  return std::make_unique<MemorySink>(&file, faults.write_fails_after, faults.close_fails);
}

std::unique_ptr<ByteSink> MemoryFileSystem::CreatePrivate(const std::string& path) {
  return Create(path);
}

bool MemoryFileSystem::IsSameFile(const ByteSource& source, const std::string& path) {
  const auto* file = dynamic_cast<const MemorySource*>(&source);
  return file != nullptr && file->key() == Key(path) && files_.count(file->key()) != 0;
}

bool MemoryFileSystem::IsSamePlace(const std::string& a, const std::string& b) {
  return !a.empty() && Key(a) == Key(b);
}

bool MemoryFileSystem::Remove(const std::string& path) { return files_.erase(Key(path)) != 0; }

std::unique_ptr<FolderLock> MemoryFileSystem::LockFolder(const std::string&, const std::string&) {
  ++locks_taken_;
  return std::make_unique<MemoryFolderLock>(lock_status_);
}

}  // namespace platform
