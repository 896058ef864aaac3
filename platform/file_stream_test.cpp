// Files as raw byte streams on every platform: bytes pass unchanged, a
// directory is not an input, names are UTF-8 whatever their letters, and two
// names of one file are recognised.
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_stream_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST_F(FileStreamTest, ReadsAndWritesRawBytes) {
  // The length 9 is given because the zero byte would otherwise end the string after four bytes.
  // CR LF pairs, lone line ends and 0x1A are bytes that a Windows text mode would change or take
  // as the end of the file.
  const std::string bytes("a\r\nb\0\x1A\xFF\n\r", 9);
  WriteFile(Path("in"), bytes);
  auto source = FileSource::Open(Path("in"));
  ASSERT_NE(source, nullptr);
  char buffer[64];
  std::size_t got = source->Read(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, got), bytes);
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 0u);
  // Read returns 0 both at the end of the file and after an error; only failed() tells the two
  // apart.
  EXPECT_FALSE(source->failed());

  auto sink = FileSink::Create(Path("out"));
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->Write(bytes.data(), bytes.size()));
  EXPECT_TRUE(sink->Close());
  EXPECT_EQ(ReadFile(Path("out")), bytes);

  auto private_sink = FileSink::CreatePrivate(Path("work"));
  ASSERT_NE(private_sink, nullptr);
  EXPECT_TRUE(private_sink->Write(bytes.data(), bytes.size()));
  EXPECT_TRUE(private_sink->Close());
  EXPECT_EQ(ReadFile(Path("work")), bytes);
}

TEST_F(FileStreamTest, DirectoryOrMissingFileIsNotOpened) {
  // POSIX lets a directory be opened for reading, so Open has to check the kind of file after
  // opening it.
  EXPECT_EQ(FileSource::Open(dir_.string()), nullptr);
  EXPECT_EQ(FileSource::Open(Path("missing")), nullptr);
  EXPECT_EQ(FileSink::Create(Path("no/such/dir/out")), nullptr);
  fs::create_directory(Path("dir"));
  EXPECT_EQ(FileSink::CreatePrivate(Path("dir")), nullptr);
  EXPECT_TRUE(fs::is_directory(Path("dir")));
}

TEST_F(FileStreamTest, CreateEmptiesAnExistingFile) {
  // Both files start with text and nothing is written to them, so an empty result can come only
  // from the openers: Create truncates as it opens, CreatePrivate after its checks.
  WriteFile(Path("out"), "old contents");
  WriteFile(Path("work"), "old contents");
  auto sink = FileSink::Create(Path("out"));
  auto private_sink = FileSink::CreatePrivate(Path("work"));
  ASSERT_NE(sink, nullptr);
  ASSERT_NE(private_sink, nullptr);
  EXPECT_TRUE(sink->Close());
  EXPECT_TRUE(private_sink->Close());
  EXPECT_EQ(ReadFile(Path("out")), "");
  EXPECT_EQ(ReadFile(Path("work")), "");
}

// Names are UTF-8 bytes: a file created under a name with blanks and letters
// outside ASCII is found under exactly that name, by the layer and by others.
TEST_F(FileStreamTest, NamesWithBlanksAndNonAsciiLetters) {
  // The letters take two, three and four bytes in UTF-8; the four-byte one becomes a surrogate
  // pair in the UTF-16 names of Windows.
  const std::string name = "Buch f\xC3\xBCr \xCE\xB1\xCE\xB2 \xE2\x80\x94 \xF0\x9F\x93\x96.txt";
  const std::string path = dir_.u8string() + "/" + name;
  auto sink = FileSink::Create(path);
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->Write("x\r\n", 3));
  EXPECT_TRUE(sink->Close());

  std::vector<std::string> names;
  // The folder is listed through the standard library, so a name garbled the same way by Create
  // and Open would still be noticed.
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().u8string());
  EXPECT_EQ(names, std::vector<std::string>{name});

  auto source = FileSource::Open(path);
  ASSERT_NE(source, nullptr);
  char buffer[8];
  // Read fills the buffer while the arguments are evaluated, before the string copies from it.
  EXPECT_EQ(std::string(buffer, source->Read(buffer, sizeof buffer)), "x\r\n");
  EXPECT_TRUE(IsSameFile(*source, path));
  // Windows does not delete a file while a descriptor from Open holds it, so the source is closed
  // before RemoveFile.
  source.reset();

  // The sink is a temporary, closed at the end of this statement.
  EXPECT_NE(FileSink::CreatePrivate(path), nullptr);
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_FALSE(fs::exists(fs::u8path(path)));
}

TEST_F(FileStreamTest, PrivateFileIsReadBackOnlyAsARegularFile) {
  WriteFile(Path("work"), "text\r\n");
  auto source = FileSource::OpenPrivate(Path("work"));
  ASSERT_NE(source, nullptr);
  char buffer[16];
  EXPECT_EQ(std::string(buffer, source->Read(buffer, sizeof buffer)), "text\r\n");
  fs::create_directory(Path("dir"));
  EXPECT_EQ(FileSource::OpenPrivate(Path("dir")), nullptr);
  EXPECT_EQ(FileSource::OpenPrivate(Path("missing")), nullptr);
}

TEST_F(FileStreamTest, SameFileHoweverSpelled) {
  WriteFile(Path("a"), "x");
  // The same contents as "a", so a comparison by contents would wrongly match.
  WriteFile(Path("b"), "x");
  fs::create_hard_link(Path("a"), Path("hard"));
  auto source = FileSource::Open(Path("a"));
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(IsSameFile(*source, Path("a")));
  EXPECT_TRUE(IsSameFile(*source, (dir_ / "." / "a").string()));
  // Goes up to the parent folder and back down; the path is not normalised, so the text differs
  // while the file is the same.
  EXPECT_TRUE(IsSameFile(*source, (dir_ / ".." / dir_.filename() / "a").string()));
  EXPECT_TRUE(IsSameFile(*source, Path("hard")));
  EXPECT_FALSE(IsSameFile(*source, Path("b")));
  EXPECT_FALSE(IsSameFile(*source, Path("missing")));
  // A folder has an identity too, so this compares two real identities, whereas "missing" has none
  // to compare.
  EXPECT_FALSE(IsSameFile(*source, dir_.string()));
  EXPECT_TRUE(IsSameFile(Path("a"), Path("hard")));
  EXPECT_FALSE(IsSameFile(Path("a"), Path("b")));
  EXPECT_FALSE(IsSameFile(Path("a"), Path("missing")));
}

TEST_F(FileStreamTest, RemoveFile) {
  WriteFile(Path("gone"), "x");
  EXPECT_TRUE(RemoveFile(Path("gone")));
  EXPECT_FALSE(fs::exists(Path("gone")));
  // The name is already gone, so a second removal reports failure rather than success.
  EXPECT_FALSE(RemoveFile(Path("gone")));
}

}  // namespace
}  // namespace platform
