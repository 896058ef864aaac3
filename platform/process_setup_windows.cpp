// Standard descriptors on Windows: a program started without one of its
// standard handles has that descriptor closed in the C runtime. And the
// console window that Windows makes for a double-clicked program, which
// would close before its last lines could be read.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <string>

#include "platform/process_setup.h"
#include "platform/wide_text.h"

namespace platform {

void PrepareProcess() {
  // A closed descriptor is opened on the null device, standard input for
  // writing only and the other two for reading only, so that no file opened
  // later takes its number and every use of it still fails.
  for (int fd = 0; fd <= 2; ++fd) {
    if (_get_osfhandle(fd) != -1 && _get_osfhandle(fd) != -2) continue;
    int opened = _open("NUL", (fd == 0 ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
    if (opened >= 0 && opened != fd) {
      _dup2(opened, fd);
      _close(opened);
    }
  }
}

void ExplainInOwnWindow(std::string_view line) {
  // The console counts only this process when Windows made it for this
  // program; a console window, a script or a pipe adds at least one more.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  // Input and messages both in that window: redirected, nobody is there to
  // read the line or to press a key.
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(input, &mode) || !GetConsoleMode(errors, &mode)) return;
  std::wstring wide;
  if (!ToWide(line, &wide)) return;
  wide += L"\r\n";
  DWORD written = 0;
  WriteConsoleW(errors, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record;
  DWORD count = 0;
  while (ReadConsoleInputW(input, &record, 1, &count) && count == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

}  // namespace platform
