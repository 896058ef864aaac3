// The system's words for a failure: strerror on POSIX, and on Windows
// FormatMessage for the system's error codes, as UTF-8 on one line.
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#endif

namespace platform {

SystemError LastSystemError() {
  const int saved_errno = errno;
#ifdef _WIN32
  DWORD code = GetLastError();
  if (code != 0) return SystemError{static_cast<int>(code), true};
#endif
  return ErrnoError(saved_errno);
}

std::string SystemReason(SystemError error) {
#ifdef _WIN32
  if (error.windows) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error.code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason;
    if (length > 0) {
      reason = FromWide(std::wstring_view(text, length));
      // One line: the message ends in CR LF, and may hold more of them.
      for (char& c : reason) {
        if (c == '\r' || c == '\n') c = ' ';
      }
      while (!reason.empty() && reason.back() == ' ') reason.pop_back();
    }
    if (text != nullptr) LocalFree(text);
    if (!reason.empty()) return reason;
    return "system error " + std::to_string(error.code);
  }
#endif
  if (error.code == 0) return "unknown error";
  return std::strerror(error.code);
}

}  // namespace platform
