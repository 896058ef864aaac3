// The first block of an input screened by both programs before anything is
// opened for writing: a UTF-16 text, a word-processor, PDF or zip file, and
// a text of the other form are refused with a message of their own, status 1
// and every file as it was; the near misses convert.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "code2mark/input_form.h"
#include "hostile_run.h"
#include "in_memory_run.h"
#include "program_frame/input_screening.h"

namespace hostile {
namespace {

using InputScreeningTest = HostileTest;

const char kUtf16[] = "\nCannot convert UTF-16 text; save it as ANSI or UTF-8 text: in.txt\n";
const char kNotText[] = "\nNot a text file (a word-processor, PDF or zip file); save it as text: in.txt\n";
const char kCoded[] = "\nInput is coded text already; convert it with code2mark: in.txt\n";
const char kMarkup[] = "\nInput is markup text already; convert it with mark2code: in.txt\n";

struct Row {
  const char* what;
  std::string bytes;
  const char* mark2code;  // its refusal, or null where it converts
  const char* code2mark;
};

const Row kRows[] = {
    {"UTF-16 little-endian", std::string("\xFF\xFE<\0p\0>\0", 8), kUtf16, kUtf16},
    {"UTF-16 big-endian", std::string("\xFE\xFF\0<\0p\0>", 8), kUtf16, kUtf16},
    {"a .docx, .odt or .epub (zip)", std::string("PK\x03\x04\x14\0\x06\0", 8), kNotText, kNotText},
    {"a PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", kNotText, kNotText},
    {"an old .doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1more", kNotText, kNotText},
    {"zip signature cut short", std::string("PK\x03 x\r\n", 6), nullptr, nullptr},
    {"coded text", "|es~para. Hello\r\nworld|ee~para.\r\n", kCoded, nullptr},
    {"coded text after empty lines", "\r\n\r\n|ee~para.|es~h1. x\r\n", kCoded, nullptr},
    {"coded text up to a Ctrl-Z, a tag after it", "|es~para. x\r\n\x1A<p>y\r\n", kCoded, nullptr},
    {"coded text with a later line that begins with a tag", "|es~para. a\r\n<p>b\r\n", nullptr,
     nullptr},
    {"coded text that begins with another code", "|l |hl1 a\r\n", nullptr, nullptr},
    {"markup text", "<p para>Hello\r\nworld\r\n", nullptr, kMarkup},
    {"markup text after empty lines", "\r\n<title>A Book\r\n", nullptr, kMarkup},
    {"markup text with a bar in its text", "<p para>a | b\r\n", nullptr, nullptr},
    {"markup text that begins with a link", "<a href=\"x.htm\">x</a>\r\n", nullptr, nullptr},
    {"lines of a tag that is not in the table", "<li 5>a\r\n<li 5>b\r\n", nullptr, nullptr},
    {"plain text", "Hello world\r\n", nullptr, nullptr},
    {"an empty file", "", nullptr, nullptr},
    {"a lone byte-order mark", "\xEF\xBB\xBF", nullptr, nullptr},
    {"markup text after a byte-order mark", "\xEF\xBB\xBF<title>A Book\r\n", nullptr, kMarkup},
    {"coded text after a byte-order mark", "\xEF\xBB\xBF|es~para. x\r\n", kCoded, nullptr},
};

TEST_F(InputScreeningTest, RefusedInputsLeaveEveryFileAsItWas) {
  struct Program {
    std::string path;
    const char* Row::*refusal;
  } programs[] = {{Mark2code(), &Row::mark2code}, {Code2mark(), &Row::code2mark}};
  for (const Program& program : programs) {
    for (const Row& row : kRows) {
      SCOPED_TRACE(program.path + " on " + row.what);
      Write("in.txt", row.bytes);
      Write("out.txt", "the output of an earlier run");
      auto before = Snap();
      auto r = Run(program.path, {"in.txt", "out.txt"});
      const char* refusal = row.*program.refusal;
      if (refusal != nullptr) {
        EXPECT_EQ(r.exit_status, 1);
        EXPECT_EQ(r.console, ToCrLf(refusal));
        EXPECT_EQ(ChangesSince(before), "");
      } else {
        EXPECT_EQ(r.exit_status, 0);
        EXPECT_EQ(ChangesSince(before), "~ out.txt\n");
      }
    }
  }
}

// A byte-order mark is taken off before any rule reads the text, and the
// output begins with it: the rest is exactly what the text without it gives.
TEST_F(InputScreeningTest, TheByteOrderMarkLeadsTheOutputAndNoRuleSeesIt) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string program;
    std::string text;
  } cases[] = {{Mark2code(), "<title>A Book\r\n<h1>One\r\nbody\r\n"},
               {Mark2code(), ""},
               {Code2mark(), "|es~tp.title. A Book|ee~tp.title. \r\n|es~h1. One\r\n"},
               {Code2mark(), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " on " + c.text);
    Write("plain.txt", c.text);
    Write("marked.txt", mark + c.text);
    ASSERT_EQ(Run(c.program, {"plain.txt", "plain.out"}).exit_status, 0);
    auto before = Snap();
    ASSERT_EQ(Run(c.program, {"marked.txt", "marked.out"}).exit_status, 0);
    EXPECT_EQ(Read("marked.out"), mark + Read("plain.out"));
    // code2mark's temp files, written and deleted on the way, never held it.
    EXPECT_EQ(ChangesSince(before), "+ marked.out\n");
    std::filesystem::remove(Path("plain.out"));
    std::filesystem::remove(Path("marked.out"));
  }
}

// What mark2code writes is never refused by code2mark as markup text when
// its first block holds a code: random markup, converted in memory.
TEST(InputScreeningProperty, CodedTextFromMark2codeIsNeverTakenForMarkup) {
  const std::vector<std::string> pieces = {
      "<p para>", "<h1>", "<title>", "<li 2>", "<tm>", "<h>", "<br />", "<foo>", "<tr><td>", "<td>",
      "<a href=\"x\">", "</a>", "x", " ", "\n", "\r\n", "<", ">", "|", "<brlhtm>", "</li>", "<|->"};
  std::mt19937 random(12);
  int checked = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string markup;
    std::size_t length = random() % 30;
    for (std::size_t i = 0; i < length; ++i) markup += pieces[random() % pieces.size()];
    const std::string first_block =
        mark2code::ConvertMarkupFile(markup).substr(0, program_frame::kFirstBlockSize);
    const std::string text = program_frame::FirstBlockText(first_block);
    if (text.find('|') == std::string::npos) continue;
    ++checked;
    EXPECT_FALSE(code2mark::IsMarkupText(text)) << "markup: " << testing::PrintToString(markup);
  }
  EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace hostile
