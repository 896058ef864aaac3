// Opening files and standard output on Windows. Names are UTF-8 and reach the
// system as UTF-16, so non-ASCII names work; files are always binary, so a
// line end is one CR LF, never CR CR LF; two names of one file are told apart
// by volume serial and file index; working files never follow a link.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/file_stream.h"
#include "platform/wide_text.h"

namespace platform {

namespace {

int OpenDescriptor(const std::string& path, int flags) {
  std::wstring wide;
  if (!ToWide(path, &wide)) {
    SetLastError(ERROR_INVALID_NAME);
    return -1;
  }
  return _wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

// The identity of an open file: the volume and the file's index on it. The
// 128-bit id is asked for first (ReFS needs it); older systems give 64 bits.
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned char id[16] = {};
};

bool IdentityOf(HANDLE handle, FileIdentity* identity) {
  FILE_ID_INFO id_info;
  if (GetFileInformationByHandleEx(handle, FileIdInfo, &id_info, sizeof id_info)) {
    identity->volume = id_info.VolumeSerialNumber;
    std::memcpy(identity->id, &id_info.FileId, sizeof identity->id);
    return true;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  identity->volume = info.dwVolumeSerialNumber;
  unsigned long long index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) |
                             info.nFileIndexLow;
  std::memcpy(identity->id, &index, sizeof index);
  return true;
}

bool Same(const FileIdentity& a, const FileIdentity& b) {
  return a.volume == b.volume && std::memcmp(a.id, b.id, sizeof a.id) == 0;
}

// The identity of the file a path names, following links as opening it would.
bool IdentityOfPath(const std::string& path, FileIdentity* identity) {
  std::wstring wide;
  if (!ToWide(path, &wide)) return false;
  HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool known = IdentityOf(handle, identity);
  CloseHandle(handle);
  return known;
}

// True for a regular file on disk: no directory, device, pipe or reparse
// point (a link opened itself rather than followed).
bool IsRegularDiskFile(HANDLE handle) {
  constexpr DWORD kNotRegular =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & kNotRegular) == 0;
}

// True for a file with no other name: emptied through a hard link, the file
// of the other name would be lost.
bool HasOneName(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) && info.nNumberOfLinks <= 1;
}

// A security descriptor that gives the current user alone access to a new
// file, as mode 0600 does on POSIX. Null if it cannot be built; the file then
// gets the folder's inherited permissions.
PSECURITY_DESCRIPTOR OwnerOnlyDescriptor() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  LPWSTR sid = nullptr;
  if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
    std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
      descriptor = nullptr;
    }
    LocalFree(sid);
  }
  CloseHandle(token);
  return descriptor;
}

// Standard output when it is a console window: the bytes are UTF-8 and are
// shown through the console's UTF-16 interface, so a non-ASCII file name in a
// message reads as typed whatever the console's code page. A character whose
// bytes are split between two writes is held back until it is complete.
class ConsoleSink final : public FileSink {
 public:
  ConsoleSink(int fd, HANDLE console) : FileSink(fd, false), console_(console) {}

  bool Write(const char* data, std::size_t size) override {
    pending_.append(data, size);
    std::size_t complete = CompletePrefix(pending_);
    std::wstring wide;
    // Bytes that are not UTF-8 are shown as they would be in the console's
    // own code page.
    if (!ToWide(std::string_view(pending_.data(), complete), &wide)) {
      wide = AnsiToWide(std::string_view(pending_.data(), complete));
    }
    pending_.erase(0, complete);
    const wchar_t* p = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
      DWORD chunk = left > 16384 ? 16384 : static_cast<DWORD>(left);
      DWORD written = 0;
      if (!WriteConsoleW(console_, p, chunk, &written, nullptr) || written == 0) return false;
      p += written;
      left -= written;
    }
    return true;
  }

  bool Close() override {
    bool shown = true;
    if (!pending_.empty()) {
      std::wstring wide = AnsiToWide(pending_);
      DWORD written = 0;
      shown = WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                            nullptr) != 0;
      pending_.clear();
    }
    return FileSink::Close() && shown;
  }

 private:
  // The length of the longest prefix that does not end inside a UTF-8
  // sequence (at most three bytes are held back).
  static std::size_t CompletePrefix(const std::string& bytes) {
    std::size_t n = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
      unsigned char c = static_cast<unsigned char>(bytes[n - back]);
      if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
      std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      return length > back ? n - back : n;
    }
    return n;
  }

  static std::wstring AnsiToWide(std::string_view bytes) {
    std::wstring wide;
    if (bytes.empty()) return wide;
    UINT page = GetConsoleOutputCP();
    int size = static_cast<int>(bytes.size());
    int count = MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
    if (count <= 0) return wide;
    wide.resize(static_cast<std::size_t>(count));
    MultiByteToWideChar(page, 0, bytes.data(), size, wide.data(), count);
    return wide;
  }

  HANDLE console_;
  std::string pending_;
};

}  // namespace

std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
  int fd = OpenDescriptor(path, _O_RDONLY);
  if (fd < 0) return nullptr;
  struct _stat64 st;
  if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) == _S_IFDIR) {
    _close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return std::unique_ptr<FileSource>(new FileSource(fd, (st.st_mode & _S_IFMT) == _S_IFREG));
}

std::unique_ptr<FileSource> FileSource::OpenPrivate(const std::string& path) {
  std::wstring wide;
  if (!ToWide(path, &wide)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  // A reparse point is opened itself rather than followed, and then refused.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  int fd = -1;
  if (IsRegularDiskFile(handle)) {
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  }
  if (fd < 0) {
    CloseHandle(handle);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return std::unique_ptr<FileSource>(new FileSource(fd, true));
}

std::unique_ptr<FileSink> FileSink::Create(const std::string& path) {
  int fd = OpenDescriptor(path, _O_WRONLY | _O_CREAT | _O_TRUNC);
  if (fd < 0) return nullptr;
  return std::unique_ptr<FileSink>(new FileSink(fd, true));
}

std::unique_ptr<FileSink> FileSink::CreatePrivate(const std::string& path) {
  std::wstring wide;
  if (!ToWide(path, &wide)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, OwnerOnlyDescriptor(), FALSE};
  // The file is opened without being emptied and without following a link
  // (a reparse point is opened itself), so it can be inspected first: only a
  // regular file on disk with no other name is emptied and written.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &attributes,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
  if (attributes.lpSecurityDescriptor != nullptr) LocalFree(attributes.lpSecurityDescriptor);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!IsRegularDiskFile(handle) || !HasOneName(handle)) {
    CloseHandle(handle);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (!SetEndOfFile(handle)) {
    DWORD error = GetLastError();
    CloseHandle(handle);
    SetLastError(error);
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return nullptr;
  }
  return std::unique_ptr<FileSink>(new FileSink(fd, true));
}

// Descriptor 1 or 2: a console is written as text for the console, anything
// else gets the bytes as they are.
std::unique_ptr<FileSink> FileSink::StandardStream(int fd) {
  _setmode(fd, _O_BINARY);
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    return std::unique_ptr<FileSink>(new ConsoleSink(fd, handle));
  }
  return std::unique_ptr<FileSink>(new FileSink(fd, false));
}

std::unique_ptr<FileSink> FileSink::StandardOutput() { return StandardStream(1); }

std::unique_ptr<FileSink> FileSink::StandardError() { return StandardStream(2); }

bool IsSameFile(const FileSource& source, const std::string& path) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(source.descriptor()));
  FileIdentity open_identity;
  FileIdentity path_identity;
  return handle != INVALID_HANDLE_VALUE && IdentityOf(handle, &open_identity) &&
         IdentityOfPath(path, &path_identity) && Same(open_identity, path_identity);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  FileIdentity a_identity;
  FileIdentity b_identity;
  return IdentityOfPath(a, &a_identity) && IdentityOfPath(b, &b_identity) &&
         Same(a_identity, b_identity);
}

bool RemoveFile(const std::string& path) {
  std::wstring wide;
  return ToWide(path, &wide) && DeleteFileW(wide.c_str()) != 0;
}

}  // namespace platform
