// Records everything under a directory (each entry's kind, permission bits,
// bytes or link target), so an end-to-end test can tell exactly which files a
// run created, changed or removed, and that nothing else was touched.
#pragma once

#include <map>
#include <string>

namespace program_runner {

struct SnapshotEntry {
  char kind = '?';  // 'f' file, 'd' directory, 'l' symbolic link, 'p' FIFO, '?' other
  unsigned mode = 0;
  std::string content;  // a file's bytes or a link's target
  bool operator==(const SnapshotEntry& o) const {
    return kind == o.kind && mode == o.mode && content == o.content;
  }
};

// Entries by their path relative to the directory; links are not followed.
using Snapshot = std::map<std::string, SnapshotEntry>;

Snapshot TakeSnapshot(const std::string& directory);

// One line a difference, in path order: "+ name" created, "- name" removed,
// "~ name" changed. Empty when nothing changed.
std::string DescribeChanges(const Snapshot& before, const Snapshot& after);

}  // namespace program_runner
