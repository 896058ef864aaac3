// Line conversions from the table of cases, read whole and in small chunks,
// and conversions that must not depend on how the input is read.
#include "mark2code/markup_converter.h"

#include <gtest/gtest.h>

#include "in_memory_run.h"

#include <random>
#include <string>
#include <vector>

#include "case_check.h"
#include "platform/memory_stream.h"

namespace mark2code {
namespace {

// The line loop alone, without its warnings.
void ConvertMarkupOnly(textstream::TextReader& in, textstream::TextWriter& out) {
  ConvertMarkup(in, out);
}

CASE_TABLE_TEST(LineConversionTest, ConvertsLineForLine, "mark2code.txt",
                case_table::Reading::kWholeAndInChunks, case_table::OnFile(ConvertMarkupOnly));

// The raw bytes of a file converted through the text-mode layer, handed over
// `chunk` bytes a read (0: all at once); the coded text as its bytes.
std::string ConvertFileBytes(const std::string& raw, std::size_t chunk) {
  return case_table::OnFile(ConvertMarkupOnly)(raw, chunk, "");
}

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
  platform::StringSource source(std::string(1 << 20, 'x') + "\n<p>y\n");
  textstream::TextReader reader(source);
  platform::StringSink sink;
  sink.FailAtWrite(1);
  textstream::TextWriter out(sink);
  ConvertMarkup(reader, out);
  EXPECT_FALSE(out.Close());
}

}  // namespace
}  // namespace mark2code
