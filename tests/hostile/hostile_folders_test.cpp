// Both converters in hostile folders: an input only another user can read, a
// folder a run cannot write in, a table of things planted at code2mark's temp
// files' names and a table of those names spelled every way, as input and as
// output. A refused run leaves every file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hostile_run.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

const char kCoded[] = "|es~h1. Title|ee~h1.\n|es~para. Some text\nmore text|ee~para.\n";
// One paragraph: its first pass gives a temp file of known bytes.
const char kParagraph[] = "|es~para. Hello\nworld|ee~para.\n";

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

// Things planted at a temp file's name, one row each: nothing is opened
// through them, and whatever a link points to stays as it was, its bytes and
// its mode (or, for a dangling link, is never created). The run fails at that
// temp file with the temp file's own message and the reason; when that is the
// second, the first pass is done and its temp file stays, owner-only, for a
// look.
struct Plant {
  const char* name;
  const char* temp;
  // Makes the thing at `at`, a name in "work"; `dir` holds "work" and "victim".
  void (*make)(const std::string& at, const std::string& dir);
};

void PrintTo(const Plant& plant, std::ostream* out) { *out << plant.name; }

const Plant kPlants[] = {
    {"LinkToAFileAtTheFirst", "zq67.txt", [](const std::string& at, const std::string& dir) {
       program_runner::WriteFile(dir + "/work/target.txt", "keep me");
       fs::create_symlink("target.txt", at);
     }},
    {"LinkToAFileAtTheSecond", "zq69.txt", [](const std::string& at, const std::string& dir) {
       fs::create_symlink(dir + "/victim/file.txt", at);
     }},
    {"DanglingLinkAtTheFirst", "zq67.txt", [](const std::string& at, const std::string&) {
       fs::create_symlink("nowhere.txt", at);
     }},
    {"DanglingLinkAtTheSecond", "zq69.txt", [](const std::string& at, const std::string& dir) {
       fs::create_symlink(dir + "/victim/new.txt", at);
     }},
    {"LinkToAFolderAtTheFirst", "zq67.txt", [](const std::string& at, const std::string& dir) {
       fs::create_directory_symlink(dir + "/victim", at);
     }},
    {"LinkToAFolderAtTheSecond", "zq69.txt", [](const std::string& at, const std::string& dir) {
       fs::create_directory_symlink(dir + "/victim", at);
     }},
    {"EmptyFolderAtTheFirst", "zq67.txt", [](const std::string& at, const std::string&) {
       fs::create_directory(at);
     }},
    {"EmptyFolderAtTheSecond", "zq69.txt", [](const std::string& at, const std::string&) {
       fs::create_directory(at);
     }},
    {"FolderWithAFileInItAtTheSecond", "zq69.txt", [](const std::string& at, const std::string&) {
       fs::create_directory(at);
       program_runner::WriteFile(at + "/inside.txt", "inside");
     }},
    {"FifoAtTheFirst", "zq67.txt", [](const std::string& at, const std::string&) {
       mkfifo(at.c_str(), 0600);
     }},
    {"FifoAtTheSecond", "zq69.txt", [](const std::string& at, const std::string&) {
       mkfifo(at.c_str(), 0600);
     }},
    {"LinkToADeviceAtTheSecond", "zq69.txt", [](const std::string& at, const std::string&) {
       fs::create_symlink("/dev/full", at);
     }},
    // A hard link is the file itself under another name: emptied or made
    // private, the file of the other name would be lost.
    {"HardLinkAtTheFirst", "zq67.txt", [](const std::string& at, const std::string& dir) {
       fs::create_hard_link(dir + "/victim/file.txt", at);
     }},
    {"HardLinkAtTheSecond", "zq69.txt", [](const std::string& at, const std::string& dir) {
       fs::create_hard_link(dir + "/victim/file.txt", at);
     }},
};

using PlantedTempFileTest = HostileTableTest<Plant>;

TEST_P(PlantedTempFileTest, IsNeitherFollowedNorEmptied) {
  SKIP_UNLESS_PROGRAM_SEES(HostNeed::kLinuxProcess, "links, FIFOs and folders planted at a temp file's name");
  const Plant& plant = GetParam();
  fs::create_directory(Path("victim"));
  Write("victim/file.txt", "must stay");
  fs::create_directory(Path("work"));
  Write("work/in.bru", kParagraph);
  plant.make(Path("work/" + std::string(plant.temp)), dir_.path());
  auto before = Snap();
  auto r = program_runner::RunProgram(Code2mark(), {"in.bru", "out.txt"}, {Path("work"), "", 30});
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_status, 1);
  const bool at_first = std::string(plant.temp) == "zq67.txt";
  const std::string message = ToCrLf("\nCannot open temp output file: " + std::string(plant.temp) + "\n");
  EXPECT_EQ(r.console, at_first ? message : kCode2markVersion + message);
  EXPECT_TRUE(IsReasonLine(r.errors, "code2mark: cannot create '" + std::string(plant.temp) +
                                         "' in the current folder: "));
  // Only the first temp file may appear, and only when the second was planted.
  EXPECT_EQ(ChangesSince(before), at_first ? "" : "+ work/zq67.txt\n");
  if (!at_first) {
    EXPECT_EQ(Read("work/zq67.txt"), ToCrLf(" \n|es~para. Hello world|ee~para. \n\n"));
    EXPECT_EQ(fs::status(Path("work/zq67.txt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedTempFileTest, ::testing::ValuesIn(kPlants), RowName());

// code2mark refuses an input or output that is one of its temp files, however
// the name is spelled, before it creates or empties anything: directly, with
// "./", doubled slashes, a folder and "..", the whole path, a link to the
// current folder, the current folder named from its parent, a symbolic or
// hard link to an existing temp file, and, for an output that does not exist
// yet, the same spellings of the name it would have (it would be emptied
// while the last pass reads it, and removed by the clean-up), a dangling link
// among them. One row a name, in a folder that holds them all.
struct TempFileName {
  const char* spelling;   // "{folder}" stands for the folder's whole path,
                          // "{parent}" for "../" and the folder's own name
  bool as_input;          // else as the output
  bool temp_files_left;   // "zq67.txt" and "zq69.txt" left by an earlier run
  HostNeed need;          // names through links Wine follows; the others
                          // need a Linux process
};

void PrintTo(const TempFileName& row, std::ostream* out) {
  *out << (row.as_input ? "input " : "output ") << row.spelling;
}

constexpr HostNeed kFiles = HostNeed::kLinuxFiles;
constexpr HostNeed kProcess = HostNeed::kLinuxProcess;

const TempFileName kTempFileNames[] = {
    // An output that would be a temp file of this run.
    {"zq67.txt", false, false, kProcess},
    {"./zq69.txt", false, false, kProcess},
    {"{folder}/zq67.txt", false, false, kProcess},
    {"sub/../zq69.txt", false, false, kProcess},
    {"dangling.txt", false, false, kProcess},
    {".//zq67.txt", false, false, kProcess},
    {"sub//..//zq67.txt", false, false, kProcess},
    {"here/zq69.txt", false, false, kProcess},
    {"here/./zq67.txt", false, false, kProcess},
    {"{parent}zq69.txt", false, false, kProcess},
    {"sub/up69", false, false, kProcess},
    // Temp files left by an earlier run, as the input.
    {"zq67.txt", true, true, kFiles},
    {"./zq67.txt", true, true, kFiles},
    {"{folder}/zq69.txt", true, true, kFiles},
    {"link67", true, true, kFiles},
    {"hard69", true, true, kFiles},
    {".//zq67.txt", true, true, kProcess},
    {"sub/../zq69.txt", true, true, kProcess},
    {"sub//..//zq67.txt", true, true, kProcess},
    {"here/zq69.txt", true, true, kProcess},
    {"here/./zq67.txt", true, true, kProcess},
    {"{parent}zq69.txt", true, true, kProcess},
    {"sub/up69", true, true, kProcess},
    // Temp files left by an earlier run, as the output.
    {"hard69", false, true, kProcess},
    {"link67", false, true, kProcess},
    {".//zq67.txt", false, true, kProcess},
    {"sub/../zq69.txt", false, true, kProcess},
    {"sub//..//zq67.txt", false, true, kProcess},
    {"here/zq69.txt", false, true, kProcess},
    {"here/./zq67.txt", false, true, kProcess},
    {"{parent}zq69.txt", false, true, kProcess},
    {"sub/up69", false, true, kProcess},
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

using TempFileNameTest = HostileTableTest<TempFileName>;

TEST_P(TempFileNameTest, IsRefusedBeforeAnyFileIsTouched) {
  const TempFileName& row = GetParam();
  SKIP_UNLESS_PROGRAM_SEES(row.need, "these spellings of a temp file's name");
  Write("in.bru", kParagraph);
  fs::create_directory(Path("sub"));
  fs::create_directory_symlink(".", Path("here"));
  fs::create_symlink("../zq69.txt", Path("sub/up69"));
  fs::create_symlink("zq69.txt", Path("dangling.txt"));
  fs::create_symlink("zq67.txt", Path("link67"));
  if (row.temp_files_left) {
    Write("zq67.txt", "left by an earlier run 67");
    Write("zq69.txt", "left by an earlier run 69");
    fs::create_hard_link(Path("zq69.txt"), Path("hard69"));
  }
  const std::string name =
      Replace(Replace(row.spelling, "{folder}", dir_.path()), "{parent}",
              "../" + fs::path(dir_.path()).filename().string() + "/");
  auto before = Snap();
  auto r = Run(Code2mark(), row.as_input ? std::vector<std::string>{name, "out.txt"}
                                         : std::vector<std::string>{"in.bru", name});
  EXPECT_EQ(r.exit_status, 1) << name;
  EXPECT_EQ(r.console, ToCrLf("\nInput or output file is a temp file: " + name + "\n")) << name;
  EXPECT_EQ(ChangesSince(before), "") << name;
}

INSTANTIATE_TEST_SUITE_P(Names, TempFileNameTest, ::testing::ValuesIn(kTempFileNames),
                         [](const ::testing::TestParamInfo<TempFileName>& info) {
                           std::string name = std::string(info.param.as_input ? "Input" : "Output") +
                                              (info.param.temp_files_left ? "Left" : "New") + "_";
                           for (const char* c = info.param.spelling; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             else if (name.back() != '_') name += '_';
                           }
                           return name + "_" + std::to_string(info.index);
                         });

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
