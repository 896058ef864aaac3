// The file system of the machine: files opened through FileSource and
// FileSink, told apart by their identity, and places compared once links
// and "." and ".." are resolved.
#include "platform/disk_file_system.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/available_cores.h"
#include "platform/file_stream.h"
#include "platform/folder_lock.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The place a name stands for: absolute, with a chain of symbolic links at
// its end followed (a link may point at a name that does not exist yet), and
// the directories on the way resolved. Names are UTF-8: on Windows a plain
// string would be read in the ANSI code page, and "../Bücher/zq67.txt" run in
// the folder "Bücher" was then taken for another place than "zq67.txt".
fs::path ResolvedPlace(const std::string& name) {
  std::error_code error;
  fs::path place = fs::absolute(fs::u8path(name), error);
  if (error) return fs::path();
  for (int hops = 0; hops < 40; ++hops) {
    fs::file_status status = fs::symlink_status(place, error);
    if (error || !fs::is_symlink(status)) break;
    fs::path target = fs::read_symlink(place, error);
    if (error) break;
    place = target.is_absolute() ? target : place.parent_path() / target;
  }
  fs::path resolved = fs::weakly_canonical(place, error);
  return error ? place.lexically_normal() : resolved.lexically_normal();
}

}  // namespace

std::unique_ptr<ByteSource> DiskFileSystem::Open(const std::string& path) {
  return Kept<std::unique_ptr<ByteSource>>(FileSource::Open(path));
}

std::unique_ptr<ByteSource> DiskFileSystem::OpenPrivate(const std::string& path) {
  return Kept<std::unique_ptr<ByteSource>>(FileSource::OpenPrivate(path));
}

std::unique_ptr<ByteSink> DiskFileSystem::Create(const std::string& path) {
  return Kept<std::unique_ptr<ByteSink>>(FileSink::Create(path));
}

std::unique_ptr<ByteSink> DiskFileSystem::CreatePrivate(const std::string& path) {
  return Kept<std::unique_ptr<ByteSink>>(FileSink::CreatePrivate(path));
}

bool DiskFileSystem::IsSameFile(const ByteSource& source, const std::string& path) {
  const auto* file = dynamic_cast<const FileSource*>(&source);
  return file != nullptr && platform::IsSameFile(*file, path);
}

bool DiskFileSystem::IsSamePlace(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (platform::IsSameFile(a, b)) return true;
  const fs::path& place = PlaceOf(a);
  return !place.empty() && place == PlaceOf(b);
}

const fs::path& DiskFileSystem::PlaceOf(const std::string& name) {
  auto found = places_.find(name);
  if (found == places_.end()) found = places_.emplace(name, ResolvedPlace(name)).first;
  return found->second;
}

bool DiskFileSystem::Remove(const std::string& path) { return RemoveFile(path); }

bool DiskFileSystem::OverlapsFileWork() const { return AvailableCores() >= 2; }

namespace {

// The size of the smallest file worth threads: below it a conversion on one
// thread ends before threads started for it would have paid for themselves.
// Measured on books of 64 KB to 8 MB, each converter with and without its
// threads: one thread was faster up to 3 MB, the two even at 4 MB.
constexpr std::uint64_t kSmallestFileForThreads = 4 * 1024 * 1024;

// Sets `size` to the open file's size; false where the system cannot tell.
bool OpenFileSize(const FileSource& file, std::uint64_t& size) {
#if defined(_WIN32)
  struct _stat64 st;
  if (_fstat64(file.descriptor(), &st) != 0) return false;
#else
  struct stat st;
  if (fstat(file.descriptor(), &st) != 0) return false;
#endif
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

}  // namespace

bool DiskFileSystem::WorthThreads(const ByteSource& input) const {
  const auto* file = dynamic_cast<const FileSource*>(&input);
  std::uint64_t size = 0;
  if (file == nullptr || !input.is_regular_file() || !OpenFileSize(*file, size)) return true;
  return size >= kSmallestFileForThreads;
}

std::unique_ptr<FolderLock> DiskFileSystem::LockFolder(const std::string& carrier,
                                                       const std::string& name) {
  return std::make_unique<DiskFolderLock>(carrier, name, notices_);
}

}  // namespace platform
