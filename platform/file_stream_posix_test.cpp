// The POSIX side of the working files: owner-only mode 0600, never written or
// read back through a symbolic link, never a FIFO; and a full disk reported as
// a failed write.
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/file_stream_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST_F(FileStreamTest, PrivateFileIsOwnerOnlyAndNeverALink) {
  auto sink = FileSink::CreatePrivate(Path("work"));
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->Close());
  struct stat st;
  // An umask can take bits away from the 0600 given to open; CreatePrivate then sets the mode
  // again if it differs.
  ASSERT_EQ(stat(Path("work").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  WriteFile(Path("target"), "keep me");
  fs::create_symlink(Path("target"), Path("link"));
  // The target is a regular file, yet lstat looks at the link itself, so CreatePrivate refuses
  // before it opens or empties anything.
  EXPECT_EQ(FileSink::CreatePrivate(Path("link")), nullptr);
  EXPECT_EQ(ReadFile(Path("target")), "keep me");

  // Opening a dangling link with O_CREAT could create its target, so the missing target must stay
  // missing.
  fs::create_symlink(Path("nowhere"), Path("dangling"));
  EXPECT_EQ(FileSink::CreatePrivate(Path("dangling")), nullptr);
  EXPECT_FALSE(fs::exists(Path("nowhere")));

  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FileSink::CreatePrivate(Path("fifo")), nullptr);
}

TEST_F(FileStreamTest, PrivateFileIsNeverReadBackThroughALinkOrFifo) {
  WriteFile(Path("work"), "text");
  fs::create_symlink(Path("work"), Path("link"));
  // OpenPrivate makes no lstat check first: O_NOFOLLOW alone makes the open fail here.
  EXPECT_EQ(FileSource::OpenPrivate(Path("link")), nullptr);
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer, and the test would hang instead of
  // failing.
  EXPECT_EQ(FileSource::OpenPrivate(Path("fifo")), nullptr);
}

TEST_F(FileStreamTest, SameFileThroughASymbolicLink) {
  WriteFile(Path("a"), "x");
  fs::create_symlink(Path("a"), Path("soft"));
  auto source = FileSource::Open(Path("a"));
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(IsSameFile(*source, Path("soft")));
  EXPECT_TRUE(IsSameFile(Path("a"), Path("soft")));
}

TEST_F(FileStreamTest, WriteToFullDeviceFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // Create accepts a device, while CreatePrivate would refuse it. Nothing is buffered, so ENOSPC
  // shows at Write, not at Close.
  auto sink = FileSink::Create("/dev/full");
  ASSERT_NE(sink, nullptr);
  EXPECT_FALSE(sink->Write("abc", 3));
}

}  // namespace
}  // namespace platform
