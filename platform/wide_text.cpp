// Windows speaks UTF-16 in its file and command-line interfaces; the converters
// keep every name as UTF-8 bytes, as on Linux. These two conversions sit at the
// edge between the two (Windows only).
#include "platform/wide_text.h"

#include <windows.h>

#include <climits>

namespace platform {

bool ToWide(std::string_view text, std::wstring* wide) {
  wide->clear();
  if (text.empty()) return true;
  if (text.size() > INT_MAX) return false;
  int size = static_cast<int>(text.size());
  int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (count <= 0) return false;
  wide->resize(static_cast<std::size_t>(count));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide->data(),
                             count) == count;
}

std::string FromWide(std::wstring_view wide) {
  std::string text;
  if (wide.empty() || wide.size() > INT_MAX) return text;
  int size = static_cast<int>(wide.size());
  int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return text;
  text.resize(static_cast<std::size_t>(count));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), count, nullptr, nullptr);
  return text;
}

}  // namespace platform
