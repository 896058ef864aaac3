// The Windows side of the working files: a device name is no regular file and
// is refused; a new working file carries a protected access list that names
// its owner alone, as mode 0600 does on POSIX.
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>

#include "platform/file_stream_test_support.h"

namespace platform {
namespace {

TEST_F(FileStreamTest, PrivateFileRefusesADevice) {
  EXPECT_EQ(FileSink::CreatePrivate("NUL"), nullptr);
  EXPECT_EQ(FileSink::CreatePrivate(Path("CON")), nullptr);
  EXPECT_EQ(FileSource::OpenPrivate("NUL"), nullptr);
  EXPECT_NE(FileSink::Create("NUL"), nullptr);
}

// The access list as text: "D:" and one "(A;;rights;;;who)" a grant.
std::string AccessListOf(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
    return "";
  }
  LPSTR text = nullptr;
  std::string result;
  if (ConvertSecurityDescriptorToStringSecurityDescriptorA(
          descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
    result = text;
    LocalFree(text);
  }
  LocalFree(descriptor);
  return result;
}

std::string CurrentUser() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "";
  unsigned char buffer[256];
  DWORD size = 0;
  LPSTR sid = nullptr;
  std::string result;
  if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
      ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) {
    result = sid;
    LocalFree(sid);
  }
  CloseHandle(token);
  return result;
}

TEST_F(FileStreamTest, PrivateFileGrantsNobodyButItsOwner) {
  auto sink = FileSink::CreatePrivate(Path("work"));
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->Close());
  std::string access = AccessListOf(Path("work"));
  ASSERT_FALSE(access.empty());
  EXPECT_NE(access.find("(A;;FA;;;" + CurrentUser() + ")"), std::string::npos) << access;
  // Everyone, authenticated users, the users group: none may read it.
  for (const char* others : {";WD)", ";AU)", ";BU)", ";BG)"}) {
    EXPECT_EQ(access.find(others), std::string::npos) << access;
  }
}

}  // namespace
}  // namespace platform
