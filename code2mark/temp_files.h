// The two temp files that the passes hand their text through, "zq67.txt"
// and "zq69.txt" in the current directory: how an argument is found to name
// one of them, however spelled, and their deletion after a completed run.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace code2mark {

inline constexpr const char* kJoinedTempFile = "zq67.txt";
inline constexpr const char* kTranslatedTempFile = "zq69.txt";

// True if `path` names either temp file: the same existing file (through
// another spelling, a hard link or a symbolic link), or, for a name that
// does not exist yet, the same place once links and "." and ".." are resolved.
bool NamesTempFile(platform::FileSystem& files, const std::string& path);

// The same for the opened input file, compared by the file itself.
bool IsTempFile(platform::FileSystem& files, const platform::ByteSource& input,
                const std::string& path);

// Deletes both temp files, "zq67.txt" last; a file already gone is no
// failure.
void RemoveTempFiles(platform::FileSystem& files);

}  // namespace code2mark
