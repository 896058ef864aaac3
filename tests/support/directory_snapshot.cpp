// Snapshots of a folder's entries and the list of what changed between two,
// for end-to-end tests that must show a run touched nothing it was not asked to.
#include "directory_snapshot.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "program_runner.h"

namespace program_runner {

namespace fs = std::filesystem;

Snapshot TakeSnapshot(const std::string& directory) {
  Snapshot snapshot;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(directory, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path& path = it->path();
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    SnapshotEntry entry;
    entry.mode = st.st_mode & 07777;
    if (S_ISREG(st.st_mode)) {
      entry.kind = 'f';
      // A file the test made unreadable to its own user is recorded by its mode alone.
      if (entry.mode & S_IRUSR) entry.content = ReadFile(path.string());
    } else if (S_ISDIR(st.st_mode)) {
      entry.kind = 'd';
    } else if (S_ISLNK(st.st_mode)) {
      entry.kind = 'l';
      entry.content = fs::read_symlink(path, error).string();
    } else if (S_ISFIFO(st.st_mode)) {
      entry.kind = 'p';
    }
    snapshot[fs::relative(path, directory).string()] = entry;
  }
  return snapshot;
}

std::string DescribeChanges(const Snapshot& before, const Snapshot& after) {
  std::string changes;
  auto b = before.begin();
  auto a = after.begin();
  while (b != before.end() || a != after.end()) {
    if (a == after.end() || (b != before.end() && b->first < a->first)) {
      changes += "- " + b->first + "\n";
      ++b;
    } else if (b == before.end() || a->first < b->first) {
      changes += "+ " + a->first + "\n";
      ++a;
    } else {
      if (!(a->second == b->second)) changes += "~ " + a->first + "\n";
      ++a;
      ++b;
    }
  }
  return changes;
}

}  // namespace program_runner
