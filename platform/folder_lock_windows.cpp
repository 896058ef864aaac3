// The folder's lock on Windows. A Windows folder takes no byte-range lock,
// and a handle that another run keeps open on a temp file would keep a
// deleted temp file alive, so runs take turns through a named mutex whose
// name is the current folder's identity (volume serial and file index):
// every spelling of one folder on this machine (another path, a drive letter
// of its own, a junction) gives the one name, and nothing is created in the
// folder. Were two folders ever to share a name, their runs would only wait
// for each other. A mutex whose holder died is taken over, as a flock is
// released when its holder dies.
#include <windows.h>

#include <cerrno>
#include <cwchar>
#include <string>

#include "platform/folder_lock.h"
#include "platform/wide_text.h"

namespace platform {

DiskFolderLock::DiskFolderLock(const std::string&, const std::string& name, ByteSink* notices) {
  HANDLE directory = CreateFileW(L".", FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) {
    error_ = LastSystemError();
    return;
  }
  BY_HANDLE_FILE_INFORMATION info;
  bool known = GetFileInformationByHandle(directory, &info) != 0;
  CloseHandle(directory);
  if (!known) {
    error_ = LastSystemError();
    return;
  }
  std::wstring prefix;
  if (!ToWide(name, &prefix)) {
    error_ = SystemError{ERROR_INVALID_NAME, true};
    return;
  }
  wchar_t identity[64];
  swprintf(identity, sizeof identity / sizeof identity[0], L"-folder-%08lx-%08lx%08lx",
           info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
  prefix += identity;
  // One name for every session of the machine; a session that may not use
  // the global names takes turns with its own runs only.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Global\\" + prefix).c_str());
  if (mutex == nullptr) {
    mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + prefix).c_str());
  }
  if (mutex == nullptr) {
    error_ = LastSystemError();
    return;
  }
  // After a moment of waiting for another run, the run says so and waits on.
  DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(kPatience.count()));
  if (waited == WAIT_TIMEOUT) {
    SayWaiting(notices, name);
    waited = WaitForSingleObject(mutex, INFINITE);
  }
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    error_ = LastSystemError();
    return;
  }
  mutex_ = mutex;
  status_ = Status::kHeld;
}

// No file is made for the lock, so there is nothing to keep or take back.
void DiskFolderLock::BeginWriting() {}

DiskFolderLock::~DiskFolderLock() {
  if (mutex_ == nullptr) return;
  ReleaseMutex(static_cast<HANDLE>(mutex_));
  CloseHandle(static_cast<HANDLE>(mutex_));
}

}  // namespace platform
