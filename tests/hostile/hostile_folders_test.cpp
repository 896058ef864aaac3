// Both converters in hostile folders: an input only another user can read, a
// folder a run cannot write in, things planted at code2mark's temp files' names
// and those names spelled oddly. A refused run leaves every file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostile_run.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

const char kCoded[] = "|es~h1. Title|ee~h1.\n|es~para. Some text\nmore text|ee~para.\n";

using HostileFolderTest = HostileTest;

TEST_F(HostileFolderTest, UnreadableInputIsNotOpened) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "other users");
  struct Case {
    std::string program;
    const char* message;
  } cases[] = {{Mark2code(), "\nCannot open input bts file: in.txt\n"},
               {Code2mark(), "\nCannot open input bru file: in.txt\n"}};
  for (const auto& c : cases) {
    auto command = AsAnotherUser(c.program);
    if (command.empty()) GTEST_SKIP() << "running as root and no other user can run the program here";
    // A folder the other user may write in, holding an input only root can read.
    fs::create_directory(Path("shared"));
    fs::permissions(Path("shared"), fs::perms::all);
    program_runner::WriteFile(Path("shared/in.txt"), kCoded);
    fs::permissions(Path("shared/in.txt"), fs::perms::none);
    auto before = Snap();
    auto r = RunCommand(command, {"in.txt", "out.txt"}, {Path("shared"), "", 60});
    EXPECT_EQ(r.exit_status, 1) << c.program;
    EXPECT_EQ(r.console, ToCrLf(c.message)) << c.program;
    EXPECT_EQ(ChangesSince(before), "") << c.program;
    fs::remove_all(Path("shared"));
  }
}

TEST_F(HostileFolderTest, Code2markInAFolderItCannotWriteMakesNoTempFile) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "other users");
  auto command = AsAnotherUser(Code2mark());
  if (command.empty()) GTEST_SKIP() << "running as root and no other user can run the program here";
  // The folder of another user: readable, not writable.
  fs::create_directory(Path("theirs"));
  program_runner::WriteFile(Path("theirs/in.bru"), kCoded);
  fs::permissions(Path("theirs"), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  if (geteuid() != 0) fs::permissions(Path("theirs"), fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory(Path("mine"));
  fs::permissions(Path("mine"), fs::perms::all);
  auto before = Snap();
  auto r = RunCommand(command, {"in.bru", Path("mine/out.txt")}, {Path("theirs"), "", 60});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.console, ToCrLf("\nCannot open temp output file: zq67.txt\n"));
  EXPECT_EQ(ChangesSince(before), "");
}

// Things planted at a temp file's name: nothing is opened through them, and
// whatever a link points to stays as it was (or, for a dangling link, is never
// created). The run fails at that temp file with the temp file's own message.
TEST_F(HostileFolderTest, NothingPlantedAtATempFileNameIsFollowedOrEmptied) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "links, FIFOs and folders planted at a temp file's name");
  struct Plant {
    const char* what;
    const char* temp;
    void (*make)(const std::string& at, const std::string& dir);
  } plants[] = {
      {"link to a file", "zq69.txt", [](const std::string& at, const std::string& dir) {
         fs::create_symlink(dir + "/victim/file.txt", at);
       }},
      {"dangling link", "zq69.txt", [](const std::string& at, const std::string& dir) {
         fs::create_symlink(dir + "/victim/new.txt", at);
       }},
      {"link to a folder", "zq67.txt", [](const std::string& at, const std::string& dir) {
         fs::create_directory_symlink(dir + "/victim", at);
       }},
      {"link to a folder", "zq69.txt", [](const std::string& at, const std::string& dir) {
         fs::create_directory_symlink(dir + "/victim", at);
       }},
      {"folder with a file in it", "zq69.txt", [](const std::string& at, const std::string&) {
         fs::create_directory(at);
         program_runner::WriteFile(at + "/inside.txt", "inside");
       }},
      {"FIFO", "zq67.txt", [](const std::string& at, const std::string&) { mkfifo(at.c_str(), 0600); }},
      {"FIFO", "zq69.txt", [](const std::string& at, const std::string&) { mkfifo(at.c_str(), 0600); }},
      {"link to a device", "zq69.txt", [](const std::string& at, const std::string&) {
         fs::create_symlink("/dev/full", at);
       }},
  };
  for (const auto& plant : plants) {
    SCOPED_TRACE(std::string(plant.what) + " at " + plant.temp);
    program_runner::ScratchDirectory dir("plant");
    fs::create_directory(dir / "victim");
    program_runner::WriteFile(dir / "victim/file.txt", "must stay");
    fs::create_directory(dir / "work");
    program_runner::WriteFile(dir / "work/in.bru", kCoded);
    plant.make(dir / ("work/" + std::string(plant.temp)), dir.path());
    auto before = program_runner::TakeSnapshot(dir.path());
    auto r = program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {dir / "work", "", 30});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 1);
    bool at_first = std::string(plant.temp) == "zq67.txt";
    std::string message = ToCrLf("\nCannot open temp output file: " + std::string(plant.temp) + "\n");
    EXPECT_EQ(r.console, at_first ? message : kCode2markVersion + message);
    // Only the first temp file may appear, and only when the second was planted.
    EXPECT_EQ(program_runner::DescribeChanges(before, program_runner::TakeSnapshot(dir.path())),
              at_first ? "" : "+ work/zq67.txt\n");
  }
}

// code2mark refuses an input or output that is one of its temp files, however
// the name is spelled, before it creates or empties anything: through doubled
// slashes, a folder and "..", a link to the current folder, the current folder
// named from its parent, a link to an existing temp file, and, for an output
// that does not exist yet, the same spellings of the name it would have.
TEST_F(HostileFolderTest, Code2markRefusesItsTempFilesInAnySpelling) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "these spellings of a temp file's name");
  Write("in.bru", kCoded);
  fs::create_directory(Path("sub"));
  fs::create_directory_symlink(".", Path("here"));
  fs::create_symlink("../zq69.txt", Path("sub/up69"));
  const std::string from_parent = "../" + fs::path(dir_.path()).filename().string() + "/";
  const std::vector<std::string> spellings = {
      ".//zq67.txt", "sub/../zq69.txt", "sub//..//zq67.txt", "here/zq69.txt", "here/./zq67.txt",
      from_parent + "zq69.txt", "sub/up69",
  };
  auto check = [&](const std::vector<std::string>& args, const std::string& named) {
    auto before = Snap();
    auto r = Run(Code2mark(), args);
    EXPECT_EQ(r.exit_status, 1) << named;
    EXPECT_EQ(r.console, ToCrLf("\nInput or output file is a temp file: " + named + "\n")) << named;
    EXPECT_EQ(ChangesSince(before), "") << named;
  };
  // No temp file exists yet: the output would be emptied while the last pass
  // reads it, and removed by the clean-up.
  for (const auto& name : spellings) check({"in.bru", name}, name);
  // Temp files left by an earlier run, as input and as output.
  Write("zq67.txt", "left by an earlier run 67");
  Write("zq69.txt", "left by an earlier run 69");
  fs::create_symlink("zq67.txt", Path("link67"));
  for (const auto& name : spellings) {
    check({name, "out.txt"}, name);
    check({"in.bru", name}, name);
  }
  check({"in.bru", "link67"}, "link67");
}

// Files named like the temp files in another folder are ordinary files: read
// and written as asked, and never removed.
TEST_F(HostileFolderTest, Code2markTempFileNamesInAnotherFolderAreOrdinaryFiles) {
  fs::create_directory(Path("sub"));
  Write("sub/zq67.txt", kCoded);
  Write("plain.bru", kCoded);
  auto plain = Run(Code2mark(), {"plain.bru", "plain.txt"});
  ASSERT_EQ(plain.exit_status, 0);
  auto before = Snap();
  auto r = Run(Code2mark(), {"sub/zq67.txt", "sub/zq69.txt"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.console, kCode2markVersion);
  EXPECT_EQ(ChangesSince(before), "+ sub/zq69.txt\n");
  EXPECT_EQ(Read("sub/zq69.txt"), Read("plain.txt"));
}

}  // namespace
}  // namespace hostile
