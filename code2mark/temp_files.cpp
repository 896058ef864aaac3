// The two temp files that the passes hand their text through, "zq67.txt"
// and "zq69.txt" in the current directory: how an argument is found to name
// one of them, however spelled, and their deletion after a completed run.
#include "code2mark/temp_files.h"

#include <filesystem>
#include <system_error>

namespace code2mark {

namespace fs = std::filesystem;

namespace {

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

bool SamePlace(const std::string& path, const char* temp_name) {
  if (textstream::IsSameFile(path, temp_name)) return true;
  fs::path place = ResolvedPlace(path);
  return !place.empty() && place == ResolvedPlace(temp_name);
}

}  // namespace

bool NamesTempFile(const std::string& path) {
  if (path.empty()) return false;
  return SamePlace(path, kJoinedTempFile) || SamePlace(path, kTranslatedTempFile);
}

bool IsTempFile(const textstream::FileSource& input, const std::string& path) {
  return textstream::IsSameFile(input, kJoinedTempFile) ||
         textstream::IsSameFile(input, kTranslatedTempFile) || NamesTempFile(path);
}

void RemoveTempFiles() {
  textstream::RemoveFile(kJoinedTempFile);
  textstream::RemoveFile(kTranslatedTempFile);
}

}  // namespace code2mark
