// Runs in one directory take turns: the temp files have fixed names, so a
// run holds the current directory under an exclusive advisory lock while it
// creates, uses and deletes them. Runs in other directories never wait.
#include "code2mark/directory_lock.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <windows.h>

#include <cwchar>
#include <string>
#endif

namespace code2mark {

#ifndef _WIN32

DirectoryLock::DirectoryLock() {
  descriptor_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) return;
  int result;
  do {
    result = ::flock(descriptor_, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
}

DirectoryLock::~DirectoryLock() {
  // Closing the descriptor releases the lock.
  if (descriptor_ >= 0) ::close(descriptor_);
}

#else

// A Windows directory takes no byte-range lock, so runs take turns through a
// named mutex whose name is the current directory's identity (volume serial
// and file index): every spelling of one folder on this machine (another
// path, a drive letter of its own, a junction) gives the one name, and
// nothing is created in the folder. Were two folders ever to share a name,
// their runs would only wait for each other. A mutex whose holder died is
// taken over, as a flock is released when its holder dies.
DirectoryLock::DirectoryLock() {
  HANDLE directory = CreateFileW(L".", FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(directory, &info) != 0;
  CloseHandle(directory);
  if (!known) return;
  wchar_t identity[64];
  swprintf(identity, sizeof identity / sizeof identity[0], L"code2mark-folder-%08lx-%08lx%08lx",
           info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
  // One name for every session of the machine; a session that may not use
  // the global names takes turns with its own runs only.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Global\\" + std::wstring(identity)).c_str());
  if (mutex == nullptr) {
    mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + std::wstring(identity)).c_str());
  }
  if (mutex == nullptr) return;
  DWORD waited = WaitForSingleObject(mutex, INFINITE);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return;
  }
  mutex_ = mutex;
  held_ = true;
}

DirectoryLock::~DirectoryLock() {
  if (mutex_ == nullptr) return;
  ReleaseMutex(static_cast<HANDLE>(mutex_));
  CloseHandle(static_cast<HANDLE>(mutex_));
}

#endif

}  // namespace code2mark
