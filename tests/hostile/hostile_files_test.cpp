// Both converters on files a user did not mean to hand them: empty, only a CR or
// a Ctrl-Z, cut inside a CR LF, UTF-16, random bytes. Each run ends with status
// 0, writes only its output, writes what its core writes in memory, and says
// on standard error only what its rules dropped or changed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hostile_run.h"
#include "in_memory_run.h"

namespace hostile {
namespace {

using HostileFileTest = HostileTest;

std::string RandomBytes(std::size_t size, std::uint32_t seed, bool without_ctrl_z) {
  std::string bytes(size, '\0');
  for (auto& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<char>(seed >> 24);
    if (without_ctrl_z && b == '\x1A') b = '\x1B';
  }
  return bytes;
}

std::string Utf16(const std::string& text, bool big_endian) {
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : text) {
    if (big_endian) out += '\0';
    out += c;
    if (!big_endian) out += '\0';
  }
  return out;
}

const char kUtf16Refusal[] = "\nCannot convert UTF-16 text; save it as ANSI or UTF-8 text: in.txt\n";

struct HostileFile {
  const char* what;
  std::string bytes;
  // The message of mark2code and of code2mark that refuses the file before
  // anything is written; empty for a file that converts.
  std::string refusals[2] = {"", ""};
};

std::vector<HostileFile> HostileFiles() {
  const std::string markup = "<h1>Title\r\n<p para>Some text\r\nmore |es~para. text\r\n";
  // A CR LF cut by the converters' 64 KiB read blocks.
  std::string across_blocks = std::string(65535, 'a') + "\r\n<p>b\r\n";
  return {
      {"0-byte file", ""},
      {"only a CR", "\r"},
      {"only a Ctrl-Z", "\x1A"},
      {"Ctrl-Z before the text", "\x1A<p>lost\r\n"},
      {"cut short inside a CR LF", "<p>one\r\n<p>two\r",
       {"", "\nInput is markup text already; convert it with mark2code: in.txt\n"}},
      {"lone CRs only", "\r\r\r"},
      {"UTF-16 little-endian", Utf16(markup, false), {kUtf16Refusal, kUtf16Refusal}},
      {"UTF-16 big-endian", Utf16(markup, true), {kUtf16Refusal, kUtf16Refusal}},
      {"random bytes", RandomBytes(4096, 1, false)},
      {"random bytes without Ctrl-Z", RandomBytes(300000, 2, true)},
      {"CR LF across a read block", across_blocks},
  };
}

void ExpectTextFile(const std::string& bytes, const std::string& what) {
  EXPECT_EQ(bytes.find('\0'), std::string::npos) << what << ": a zero byte in the output";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      ADD_FAILURE() << what << ": a line feed without its CR at " << i;
      break;
    }
  }
}

// Standard error after a completed run holds only warnings about the input,
// each one line: what the rules dropped or changed of a hostile file.
void ExpectOnlyWarnings(const std::string& errors, const std::string& program,
                        const std::string& what) {
  const std::string lead = program + ": in.txt:";
  for (std::size_t at = 0; at < errors.size();) {
    std::size_t end = errors.find('\n', at);
    ASSERT_NE(end, std::string::npos) << what << ": standard error ends inside a line";
    const std::string line = errors.substr(at, end - at);
    EXPECT_EQ(line.compare(0, lead.size(), lead), 0) << what << ": " << line;
    EXPECT_NE(line.find(": warning: "), std::string::npos) << what << ": " << line;
    EXPECT_EQ(line.find('\r'), std::string::npos) << what << ": " << line;
    at = end + 1;
  }
}

// What the converters' cores write for the bytes of a file, in memory.
std::string Mark2codeCore(const std::string& file) { return mark2code::ConvertMarkupFile(file); }

std::string Code2markCore(const std::string& file) { return code2mark::ConvertCodesFile(file, false); }

struct Program {
  int index;  // 0 for mark2code, 1 for code2mark
  std::string name;
  std::string path;
  std::string version;
  std::string (*core)(const std::string& file);
};

std::vector<Program> Programs() {
  return {{0, "mark2code", Mark2code(), kMark2codeVersion, Mark2codeCore},
          {1, "code2mark", Code2mark(), kCode2markVersion, Code2markCore}};
}

TEST_F(HostileFileTest, EveryHostileFileConvertsCleanly) {
  for (const auto& program : Programs()) {
    for (const auto& file : HostileFiles()) {
      std::string what = program.path + " on " + file.what;
      Write("in.txt", file.bytes);
      auto before = Snap();
      auto first = Run(program.path, {"in.txt", "out.txt"});
      const std::string& refusal = file.refusals[program.index];
      if (!refusal.empty()) {
        EXPECT_EQ(first.exit_status, 1) << what;
        EXPECT_EQ(first.console, ToCrLf(refusal)) << what;
        EXPECT_EQ(ChangesSince(before), "") << what;
        continue;
      }
      EXPECT_EQ(first.exit_status, 0) << what;
      EXPECT_EQ(first.console, program.version) << what;
      ExpectOnlyWarnings(first.errors, program.name, what);
      EXPECT_EQ(ChangesSince(before), "+ out.txt\n") << what;
      std::string out = Read("out.txt");
      ExpectTextFile(out, what);
      // The program reads and writes its files as the core reads and writes memory.
      EXPECT_TRUE(out == program.core(file.bytes)) << what << ": the program and its core differ";
      auto second = Run(program.path, {"in.txt", "again.txt"});
      EXPECT_EQ(second.exit_status, 0) << what;
      EXPECT_EQ(Read("again.txt"), out) << what << ": a second run differs";
      std::filesystem::remove(Path("out.txt"));
      std::filesystem::remove(Path("again.txt"));
    }
  }
}

// Inputs that must convert alike: what follows a Ctrl-Z is never read, and a
// last line without its line feed converts as if the line feed were there.
TEST_F(HostileFileTest, InputsThatMeanTheSameConvertAlike) {
  const std::vector<std::pair<std::string, std::string>> alike = {
      {"", "\x1A"},
      {"", "\x1A<p>never read\r\n"},
      {"<p>one\r\n<p>two\r", "<p>one\r\n<p>two\r\r\n"},
      {"<p>one\r\n<p>two\r", "<p>one\r\n<p>two\r\x1A\n"},
      {RandomBytes(100000, 3, true) + "x", RandomBytes(100000, 3, true) + "x\r\n"},
  };
  // Each run of one input, as the program ends it: status, console, output
  // (code2mark refuses the markup text among these alike).
  auto outcome = [this](const std::string& program, const std::string& input) {
    Write("in.txt", input);
    std::filesystem::remove(Path("out.txt"));
    auto r = Run(program, {"in.txt", "out.txt"});
    std::string output = program_runner::FileExists(Path("out.txt")) ? Read("out.txt") : "(none)";
    return std::to_string(r.exit_status) + "\n" + r.console + "\n" + output;
  };
  for (const auto& program : Programs()) {
    for (const auto& [a, b] : alike) {
      EXPECT_EQ(outcome(program.path, a), outcome(program.path, b))
          << program.path << " on " << a.substr(0, 20);
    }
  }
}

}  // namespace
}  // namespace hostile
