// Runs the rows of a table of cases through a conversion, a pass or a whole
// program: each row's input as written, with CR LF line ends and without its
// last line feed, fed whole and in small chunks, must give the same bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "case_table.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace case_table {

// One way of handing over a row's input: the bytes of the file read.
struct InputVariant {
  const char* name;
  std::string file;
};

// The row's input as written, and where the bytes written must not change:
// with CR LF line ends (unless a CR already stands before a line feed, which
// would then read differently), and without its last line feed (unless the
// last line is empty or ends in a CR).
std::vector<InputVariant> InputVariants(const std::string& input);

// The bytes of a file in, the bytes written out; `chunk` is how many bytes
// each read hands over (0: all at once); `options` is the row's "@" line.
using Conversion =
    std::function<std::string(std::string_view file, std::size_t chunk, const std::string& options)>;

// A conversion from the text-mode reader to its writer, as each code2mark
// pass and mark2code's line loop are.
using StreamConversion = std::function<void(textstream::TextReader&, textstream::TextWriter&)>;

// `convert` run on the bytes of a file handed over `chunk` bytes a read;
// the bytes written, once the writer has closed without a failure.
Conversion OnFile(StreamConversion convert);

// How a conversion reads its input: in every small chunk size as well as
// whole (a pass or a library run), or whole only (a program reading a file).
enum class Reading { kWholeAndInChunks, kWholeOnly };

// Checks one row through every input variant and chunk size: what is written
// must be the expected text with every line feed as CR LF. A failure names
// the row's place in its table, its heading, the variant and the chunk size,
// and shows the first byte that differs; assertions inside `convert` are
// reported with the same names.
void CheckCase(const Case& row, const Conversion& convert,
               Reading reading = Reading::kWholeAndInChunks);

// Every row of the table tests/cases/NAME.
std::vector<Case> CaseRows(const std::string& table_name);

// Names a row in the test listing by its line and heading.
std::string RowName(const testing::TestParamInfo<Case>& info);

// True if the row's "@" line holds `word`.
bool HasOption(const std::string& options, std::string_view word);

// The suite that every table of cases runs in, one row a test.
class TableTest : public testing::TestWithParam<Case> {};

}  // namespace case_table

// Declares SUITE.TEST over every row of tests/cases/TABLE, each row checked
// by CheckCase through CONVERSION (a case_table::Conversion) read as READING.
#define CASE_TABLE_TEST(suite, test, table, reading, conversion)                        \
  class suite : public ::case_table::TableTest {};                                      \
  TEST_P(suite, test) { ::case_table::CheckCase(GetParam(), conversion, reading); }     \
  INSTANTIATE_TEST_SUITE_P(Rows, suite, ::testing::ValuesIn(::case_table::CaseRows(table)), \
                           ::case_table::RowName)
