#include "textstream/file_stream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace textstream {
namespace {

namespace fs = std::filesystem;

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("textstream_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(FileStreamTest, ReadsAndWritesRawBytes) {
  const std::string bytes("a\r\nb\0\x1A\xFF", 7);
  WriteFile(Path("in"), bytes);
  auto source = FileSource::Open(Path("in"));
  ASSERT_NE(source, nullptr);
  char buffer[64];
  std::size_t got = source->Read(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, got), bytes);
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 0u);
  EXPECT_FALSE(source->failed());

  auto sink = FileSink::Create(Path("out"));
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->Write(bytes.data(), bytes.size()));
  EXPECT_TRUE(sink->Close());
  EXPECT_EQ(ReadFile(Path("out")), bytes);
}

TEST_F(FileStreamTest, DirectoryOrMissingFileIsNotOpened) {
  EXPECT_EQ(FileSource::Open(dir_.string()), nullptr);
  EXPECT_EQ(FileSource::Open(Path("missing")), nullptr);
  EXPECT_EQ(FileSink::Create(Path("no/such/dir/out")), nullptr);
}

TEST_F(FileStreamTest, CreateEmptiesAnExistingFile) {
  WriteFile(Path("out"), "old contents");
  auto sink = FileSink::Create(Path("out"));
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->Close());
  EXPECT_EQ(ReadFile(Path("out")), "");
}

TEST_F(FileStreamTest, PrivateFileIsOwnerOnlyAndNeverALink) {
  auto sink = FileSink::CreatePrivate(Path("work"));
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->Close());
  struct stat st;
  ASSERT_EQ(stat(Path("work").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  WriteFile(Path("target"), "keep me");
  fs::create_symlink(Path("target"), Path("link"));
  EXPECT_EQ(FileSink::CreatePrivate(Path("link")), nullptr);
  EXPECT_EQ(ReadFile(Path("target")), "keep me");

  fs::create_symlink(Path("nowhere"), Path("dangling"));
  EXPECT_EQ(FileSink::CreatePrivate(Path("dangling")), nullptr);
  EXPECT_FALSE(fs::exists(Path("nowhere")));

  fs::create_directory(Path("dir"));
  EXPECT_EQ(FileSink::CreatePrivate(Path("dir")), nullptr);

  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FileSink::CreatePrivate(Path("fifo")), nullptr);
}

TEST_F(FileStreamTest, PrivateFileIsReadBackOnlyAsARegularFile) {
  WriteFile(Path("work"), "text");
  auto source = FileSource::OpenPrivate(Path("work"));
  ASSERT_NE(source, nullptr);
  char buffer[16];
  EXPECT_EQ(std::string(buffer, source->Read(buffer, sizeof buffer)), "text");

  fs::create_symlink(Path("work"), Path("link"));
  EXPECT_EQ(FileSource::OpenPrivate(Path("link")), nullptr);
  fs::create_directory(Path("dir"));
  EXPECT_EQ(FileSource::OpenPrivate(Path("dir")), nullptr);
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FileSource::OpenPrivate(Path("fifo")), nullptr);
  EXPECT_EQ(FileSource::OpenPrivate(Path("missing")), nullptr);
}

TEST_F(FileStreamTest, SameFileHoweverSpelled) {
  WriteFile(Path("a"), "x");
  WriteFile(Path("b"), "x");
  fs::create_hard_link(Path("a"), Path("hard"));
  fs::create_symlink(Path("a"), Path("soft"));
  auto source = FileSource::Open(Path("a"));
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(IsSameFile(*source, Path("a")));
  EXPECT_TRUE(IsSameFile(*source, (dir_ / "." / "a").string()));
  EXPECT_TRUE(IsSameFile(*source, Path("hard")));
  EXPECT_TRUE(IsSameFile(*source, Path("soft")));
  EXPECT_FALSE(IsSameFile(*source, Path("b")));
  EXPECT_FALSE(IsSameFile(*source, Path("missing")));
  EXPECT_TRUE(IsSameFile(Path("a"), Path("soft")));
  EXPECT_FALSE(IsSameFile(Path("a"), Path("missing")));
}

TEST_F(FileStreamTest, WriteToFullDeviceFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  auto sink = FileSink::Create("/dev/full");
  ASSERT_NE(sink, nullptr);
  EXPECT_FALSE(sink->Write("abc", 3));
}

TEST_F(FileStreamTest, RemoveFile) {
  WriteFile(Path("gone"), "x");
  EXPECT_TRUE(RemoveFile(Path("gone")));
  EXPECT_FALSE(fs::exists(Path("gone")));
  EXPECT_FALSE(RemoveFile(Path("gone")));
}

}  // namespace
}  // namespace textstream
