// How a command line typed on Windows reaches the programs: blanks and tabs
// split it, double quotes group, no wildcard is expanded, names arrive as
// UTF-8, and standard output is binary. Runs arguments_echo.exe with raw
// command lines, as cmd.exe would start it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/file_stream_test_support.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

// Starts the helper with `tail` after its name on the command line, in
// `folder`, and returns what it wrote to standard output.
std::string RunEcho(const std::wstring& tail, const std::wstring& folder) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read_end;
  HANDLE write_end;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return "<no pipe>";
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  std::wstring command = L"\"" ARGUMENTS_ECHO_PROGRAM L"\" " + tail;
  PROCESS_INFORMATION process;
  BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                folder.c_str(), &startup, &process);
  CloseHandle(write_end);
  std::string output;
  if (!started) {
    CloseHandle(read_end);
    return "<not started>";
  }
  char buffer[4096];
  DWORD got;
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
  CloseHandle(read_end);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return output;
}

TEST_F(FileStreamTest, CommandLineSplitAsTypedWithoutWildcards) {
  WriteFile(Path("a.txt"), "x");
  WriteFile(Path("b.txt"), "x");
  std::wstring folder;
  ASSERT_TRUE(ToWide(dir_.u8string(), &folder));
  struct Case {
    const wchar_t* tail;
    const char* expected;
  };
  const Case cases[] = {
      {L"?", "?\n"},
      {L"??", "??\n"},
      {L"in.txt out.txt x?y", "in.txt\nout.txt\nx?y\n"},
      {L"*.txt ?.txt", "*.txt\n?.txt\n"},
      {L"\"my books\\a book.txt\"\tout.txt", "my books\\a book.txt\nout.txt\n"},
      {L"\"\" last", "\nlast\n"},
      {L"a\\\"b \"c d\"e", "a\"b\nc de\n"},
      {L"B\u00fccher\\\u00c6r\u00f8.txt \u76ee\u5f55", "B\xC3\xBC" "cher\\\xC3\x86r\xC3\xB8.txt\n\xE7\x9B\xAE\xE5\xBD\x95\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunEcho(c.tail, folder), std::string(c.expected) + "end\r\n") << FromWide(c.tail);
  }
}

}  // namespace
}  // namespace platform
