// The two temp files that the passes hand their text through, "zq67.txt"
// and "zq69.txt" in the current directory: how an argument is found to name
// one of them, however spelled, and their deletion after a completed run.
#include "code2mark/temp_files.h"

namespace code2mark {

bool NamesTempFile(textstream::FileSystem& files, const std::string& path) {
  return files.IsSamePlace(path, kJoinedTempFile) || files.IsSamePlace(path, kTranslatedTempFile);
}

bool IsTempFile(textstream::FileSystem& files, const textstream::ByteSource& input,
                const std::string& path) {
  return files.IsSameFile(input, kJoinedTempFile) || files.IsSameFile(input, kTranslatedTempFile) ||
         NamesTempFile(files, path);
}

void RemoveTempFiles(textstream::FileSystem& files) {
  files.Remove(kJoinedTempFile);
  files.Remove(kTranslatedTempFile);
}

}  // namespace code2mark
