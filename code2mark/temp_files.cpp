// The two temp files that the passes hand their text through, "zq67.txt"
// and "zq69.txt" in the current directory: how an argument is found to name
// one of them, however spelled, and their deletion after a completed run.
#include "code2mark/temp_files.h"

namespace code2mark {

bool NamesTempFile(platform::FileSystem& files, const std::string& path) {
  return files.IsSamePlace(path, kJoinedTempFile) || files.IsSamePlace(path, kTranslatedTempFile);
}

bool IsTempFile(platform::FileSystem& files, const platform::ByteSource& input,
                const std::string& path) {
  return files.IsSameFile(input, kJoinedTempFile) || files.IsSameFile(input, kTranslatedTempFile) ||
         NamesTempFile(files, path);
}

void RemoveTempFiles(platform::FileSystem& files) {
  // "zq67.txt" carries the folder's lock: once it is gone, the next run
  // makes a new one and goes on at once. So it goes last, after "zq69.txt";
  // removed first, the next run created its own "zq69.txt" before this run
  // removed the old one, and lost it ("Cannot open temp output file:
  // zq69.txt" in one of sixteen runs at once).
  files.Remove(kTranslatedTempFile);
  files.Remove(kJoinedTempFile);
}

}  // namespace code2mark
