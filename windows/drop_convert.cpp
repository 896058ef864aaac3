// Drop to convert: each file dropped onto this program (or onto a shortcut to
// it, or sent to it from the Send To menu) is converted by the program beside
// it, mark2code or code2mark, into a new file in the dropped file's folder;
// no file is ever overwritten. Built once for each converter (DROP_PROGRAM,
// DROP_EXTENSION).
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/system_error.h"
#include "platform/wide_text.h"
#include "naming/drop_name.h"

// The mingw runtime would expand "*" and "?" in argv; the names below come
// from the command line itself.
extern "C" {
int _dowildcard = 0;
}

namespace {

const std::wstring kProgram = DROP_PROGRAM;
const std::wstring kExtension = DROP_EXTENSION;
const std::wstring kSelf = kProgram + L"-drop";

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Bytes a converter wrote, for the console: UTF-8 where they are, else in
// the console's code page.
std::wstring Decode(std::string_view bytes) {
  std::wstring wide;
  if (platform::ToWide(bytes, &wide)) return wide;
  wide.clear();
  const int size = static_cast<int>(bytes.size());
  const UINT page = GetConsoleOutputCP();
  const int count = MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
  if (count <= 0) return wide;
  wide.resize(static_cast<std::size_t>(count));
  MultiByteToWideChar(page, 0, bytes.data(), size, wide.data(), count);
  return wide;
}

void WriteBytes(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    bytes.remove_prefix(written);
  }
}

// Standard error: in the console as letters, elsewhere (a file, a pipe) as
// UTF-8 bytes.
void WriteError(std::string_view bytes) {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsole(handle)) {
    std::wstring wide = Decode(bytes);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
    WriteBytes(handle, bytes);
  }
}

// One message of this program: a line of its own, led by its name.
void Say(const std::wstring& text) {
  WriteError(platform::FromWide(kSelf + L": " + text + L"\r\n"));
}

// The system's own words for a Windows error, without a closing period, to
// stand in parentheses inside a message.
std::wstring Reason(DWORD error) {
  std::wstring wide;
  if (!platform::ToWide(
          platform::SystemReason(platform::SystemError{static_cast<int>(error), true}), &wide)) {
    wide = L"system error " + std::to_wstring(error);
  }
  if (!wide.empty() && wide.back() == L'.') wide.pop_back();
  return wide;
}

// A copy of a standard handle that a converter can inherit.
HANDLE Inheritable(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

struct RunResult {
  bool started = false;
  DWORD status = 1;
  bool warned = false;  // anything on standard error
  DWORD start_error = 0;  // why the converter did not start
};

// Runs the converter in FOLDER on two names in it. Its standard output goes
// straight to this program's; its standard error is passed on line by line,
// and any of it counts as a warning.
RunResult RunConverter(const std::wstring& converter, const std::wstring& folder,
                       const std::wstring& input, const std::wstring& output) {
  RunResult result;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE errors_read = nullptr;
  HANDLE errors_write = nullptr;
  if (!CreatePipe(&errors_read, &errors_write, &inherit, 0)) return result;
  SetHandleInformation(errors_read, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Inheritable(STD_INPUT_HANDLE);
  startup.hStdOutput = Inheritable(STD_OUTPUT_HANDLE);
  startup.hStdError = errors_write;
  // Windows file names hold no double quote, so quoting each is enough.
  std::wstring command = L"\"" + converter + L"\" \"" + input + L"\" \"" + output + L"\"";
  PROCESS_INFORMATION process{};
  result.started = CreateProcessW(converter.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, folder.c_str(), &startup, &process) != 0;
  if (!result.started) result.start_error = GetLastError();
  CloseHandle(errors_write);
  if (startup.hStdInput != nullptr) CloseHandle(startup.hStdInput);
  if (startup.hStdOutput != nullptr) CloseHandle(startup.hStdOutput);

  if (result.started) {
    std::string pending;
    char block[4096];
    DWORD got = 0;
    while (ReadFile(errors_read, block, sizeof block, &got, nullptr) && got > 0) {
      result.warned = true;
      pending.append(block, got);
      std::size_t end = pending.rfind('\n');
      if (end != std::string::npos) {
        WriteError(std::string_view(pending).substr(0, end + 1));
        pending.erase(0, end + 1);
      }
    }
    if (!pending.empty()) WriteError(pending + "\r\n");
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &result.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(errors_read);
  return result;
}

std::wstring FolderOfThisProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring FullPath(const std::wstring& name) {
  DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (length == 0) return name;
  std::wstring full(length, L'\0');
  length = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  full.resize(length);
  return full;
}

// Creates the output file under the first free name, so that nothing else
// can take that name before the converter writes it. Returns the name, or an
// empty one (with the reason said) when no file could be made.
std::wstring ReserveOutput(const std::wstring& folder, const std::wstring& dropped) {
  for (int attempt = 1; attempt <= 9999; ++attempt) {
    std::wstring name = drop::OutputName(dropped, kExtension, attempt);
    std::wstring path = folder + L"\\" + name;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return name;
    }
    DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      Say(L"cannot make a new file in " + folder + L" (" + Reason(error) + L"): " + dropped +
          L" not converted");
      return std::wstring();
    }
  }
  Say(L"every name up to " + drop::OutputName(dropped, kExtension, 9999) + L" is taken: " +
      dropped + L" not converted");
  return std::wstring();
}

bool IsEmptyFile(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
         data.nFileSizeHigh == 0 && data.nFileSizeLow == 0;
}

// Converts one dropped file; true when the converter ended with status 0,
// with the new file's whole name in *made.
bool ConvertOne(const std::wstring& converter, const std::wstring& argument, bool* warned,
                std::wstring* made) {
  std::wstring full = FullPath(argument);
  std::size_t slash = full.find_last_of(L"\\/");
  std::wstring folder = slash == std::wstring::npos ? L"." : full.substr(0, slash);
  std::wstring dropped = slash == std::wstring::npos ? full : full.substr(slash + 1);
  if (dropped.empty()) {
    Say(L"not a file: " + argument);
    return false;
  }
  if (folder.size() == 2 && folder[1] == L':') folder += L"\\";  // a drive's top folder
  std::wstring output = ReserveOutput(folder, dropped);
  if (output.empty()) return false;
  Say(full + L" -> " + output);
  // The converter runs in the dropped file's folder: code2mark keeps its
  // temporary files in the current folder, and the names stay short.
  RunResult run = RunConverter(converter, folder, dropped, output);
  *warned = *warned || run.warned;
  std::wstring output_path = (folder.back() == L'\\' ? folder : folder + L"\\") + output;
  if (run.started && run.status == 0) {
    *made = output_path;
    return true;
  }
  // A failed conversion leaves no empty file behind under the new name.
  if (IsEmptyFile(output_path)) DeleteFileW(output_path.c_str());
  if (!run.started) {
    Say(L"cannot start " + converter + L" (" + Reason(run.start_error) + L"): " + dropped +
        L" not converted");
  } else {
    Say(dropped + L" not converted: " + kProgram + L" ended with exit status " +
        std::to_wstring(run.status));
  }
  return false;
}

// Waits for a key in the console window; with no console (input from a file
// or a pipe), reads one byte, so a script is never held up at its end.
void WaitForKey() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (IsConsole(input)) {
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record;
    DWORD count = 0;
    while (ReadConsoleInputW(input, &record, 1, &count) && count == 1) {
      if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
    }
  } else if (input != nullptr && input != INVALID_HANDLE_VALUE) {
    char byte = 0;
    DWORD count = 0;
    ReadFile(input, &byte, 1, &count, nullptr);
  }
}

std::wstring Files(int count) { return std::to_wstring(count) + (count == 1 ? L" file" : L" files"); }

}  // namespace

int main() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> names;
  for (int i = 1; arguments != nullptr && i < count; ++i) names.emplace_back(arguments[i]);
  if (arguments != nullptr) LocalFree(arguments);

  // The converters' messages name the files in UTF-8; the console shows them
  // so while this program runs.
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  UINT old_page = GetConsoleOutputCP();
  bool own_page = IsConsole(console) && SetConsoleOutputCP(CP_UTF8);

  int failed = 0;
  bool warned = false;
  std::vector<std::wstring> made_files;
  std::wstring converter = FolderOfThisProgram() + L"\\" + kProgram + L".exe";
  if (names.empty()) {
    Say(L"no file given: drop files onto this program or a shortcut to it, or send them to it "
        L"(right-click a file, Send to); press a key to close this window");
    WaitForKey();
    if (own_page) SetConsoleOutputCP(old_page);
    return 1;
  }
  if (GetFileAttributesW(converter.c_str()) == INVALID_FILE_ATTRIBUTES) {
    Say(L"cannot find " + converter + L": nothing converted");
    failed = static_cast<int>(names.size());
  } else {
    for (const std::wstring& name : names) {
      std::wstring made;
      if (ConvertOne(converter, name, &warned, &made)) {
        made_files.push_back(made);
      } else {
        ++failed;
      }
    }
  }

  // The last line names every new file with its folder, so that the user
  // knows where to find it.
  int converted = static_cast<int>(names.size()) - failed;
  std::wstring outcome = Files(converted) + L" converted";
  if (failed > 0) {
    outcome += L", " + Files(failed) + L" not converted";
  } else if (warned) {
    outcome += L", with the messages above";
  }
  for (std::size_t i = 0; i < made_files.size(); ++i) {
    if (i == 0) outcome += made_files.size() == 1 ? L"; the new file is " : L"; the new files are ";
    else outcome += L", ";
    outcome += made_files[i];
  }
  if (failed > 0 || warned) {
    Say(outcome + L"; press a key to close this window");
    WaitForKey();
  } else {
    Say(outcome);
  }
  if (own_page) SetConsoleOutputCP(old_page);
  return failed > 0 ? 1 : 0;
}
