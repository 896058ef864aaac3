// Line conversions from the table of cases, read whole and in small chunks,
// and conversions that must not depend on how the input is read.
#include "mark2code/markup_converter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "case_table.h"
#include "textstream/memory_stream.h"

namespace mark2code {
namespace {

// The raw bytes of a file converted through the text-mode layer, handed over
// `chunk` bytes a read (0: all at once); the coded text as its bytes.
std::string ConvertFileBytes(const std::string& raw, std::size_t chunk) {
  textstream::StringSource source(raw, chunk);
  textstream::TextReader reader(source);
  textstream::StringSink sink;
  textstream::TextWriter out(sink);
  ConvertMarkup(reader, out);
  EXPECT_TRUE(out.Close());
  return sink.data();
}

const std::vector<case_table::Case>& Cases() {
  static const std::vector<case_table::Case> cases =
      case_table::ReadCaseTable(CASES_DIR "/mark2code.txt");
  return cases;
}

struct Variant {
  const char* name;
  std::string raw;
};

// The case's input as written, and where the output must not change: with
// CR LF line ends (unless a CR already stands before a line feed), and
// without its last line feed (unless the last line is empty or ends in CR).
std::vector<Variant> Variants(const std::string& input) {
  std::vector<Variant> variants = {{"as written", input}};
  if (input.find("\r\n") == std::string::npos) {
    variants.push_back({"with CR LF line ends", case_table::ToCrLf(input)});
  }
  std::size_t n = input.size();
  if (n >= 2 && input[n - 1] == '\n' && input[n - 2] != '\n' && input[n - 2] != '\r') {
    variants.push_back({"without its last line feed", input.substr(0, n - 1)});
  }
  return variants;
}

class LineConversionTest : public ::testing::TestWithParam<case_table::Case> {};

TEST_P(LineConversionTest, ConvertsLineForLine) {
  const case_table::Case& c = GetParam();
  const std::string expected = case_table::ToCrLf(c.expected);
  for (const Variant& variant : Variants(c.input)) {
    for (std::size_t chunk : {0, 1, 2, 3, 7}) {
      std::string actual = ConvertFileBytes(variant.raw, chunk);
      ASSERT_EQ(actual, expected)
          << c.file << ":" << c.line << ": " << c.heading << "\n  input " << variant.name
          << ", read " << (chunk == 0 ? "whole" : "in chunks of " + std::to_string(chunk))
          << "\n  " << case_table::DescribeDifference(expected, actual);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineConversionTest, ::testing::ValuesIn(Cases()),
    [](const ::testing::TestParamInfo<case_table::Case>& info) {
      return case_table::CaseName(info.param, info.index);
    });

TEST(ConvertMarkupTextTest, TakesDecodedTextAndGivesLineFeeds) {
  EXPECT_EQ(ConvertMarkupText("<h1>Title\nbody"), "|es~h1. Title\n|es~h1.  body\n");
  // Decoded text is not decoded again: a CR before a line feed and a Ctrl-Z
  // are characters of the line.
  EXPECT_EQ(ConvertMarkupText("<p>a\r\nb\x1A" "c\n"), "|es~para.a\r\n|es~para. b\x1A" "c\n");
  EXPECT_EQ(ConvertMarkupText(""), "");
}

// Random markup of tags, tag fragments, line ends and zero bytes, with long
// lines, so that tags, CR LF pairs and tag windows fall across every kind of
// read boundary: the output must not depend on how the input was read.
TEST(ConvertMarkupTest, OutputDoesNotDependOnHowTheInputIsRead) {
  const std::vector<std::string> pieces = {
      "<p>", "<h1>", "</p para>", "<p para>", "<li 2>", "<tr><td>", "<td>", "<a href=",
      "</a>", "<|->", "<|x>", "<foo>", "</foo>", "<", ">", " ", "  ", "\n", "\r\n", "\r",
      std::string(1, '\0'), "text", "\"", ".", "<br />", "<<p>", "x"};
  std::mt19937 random(42);
  for (int round = 0; round < 60; ++round) {
    std::string raw;
    std::size_t count = random() % 2000;
    for (std::size_t i = 0; i < count; ++i) {
      if (random() % 50 == 0) raw += std::string(random() % 300, 'y');
      raw += pieces[random() % pieces.size()];
    }
    std::string whole = ConvertFileBytes(raw, 0);
    for (std::size_t chunk : {1, 2, 3, 7, 64, 99, 100, 101}) {
      std::string chunked = ConvertFileBytes(raw, chunk);
      ASSERT_EQ(chunked, whole) << "round " << round << ", chunks of " << chunk << "\n  "
                                << case_table::DescribeDifference(whole, chunked);
    }
  }
}

TEST(ConvertMarkupTest, AFailedWriteReachesClose) {
  textstream::StringSource source(std::string(1 << 20, 'x') + "\n<p>y\n");
  textstream::TextReader reader(source);
  textstream::StringSink sink;
  sink.FailAtWrite(1);
  textstream::TextWriter out(sink);
  ConvertMarkup(reader, out);
  EXPECT_FALSE(out.Close());
}

}  // namespace
}  // namespace mark2code
