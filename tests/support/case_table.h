// Reads the plain-text tables of conversion cases under tests/cases/.
//
// A table is a list of cases. Each case is a heading line "## rule", an
// optional options line "@ words", the input lines, a separator line "----",
// the expected lines and a closing line "====". Between cases, empty lines and
// lines starting with "#" are comments. Every input or expected line stands for
// its bytes and one line feed, except that a line ending in a lone "\" has no
// line feed. Invisible bytes have visible stand-ins: \r, \t, \s (a blank, for
// trailing blanks), \0, \xHH, \\ for a backslash. An empty input or expected
// text is a single line "\".
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace case_table {

struct Case {
  std::string heading;
  std::string options;
  std::string input;
  std::string expected;
  std::string file;
  int line = 0;  // line of the heading in the table
};

// Reads every case of a table; aborts the test program with a message naming
// the file and line if the table is malformed.
std::vector<Case> ReadCaseTable(const std::string& path);

// Decodes the stand-ins of one line (without its line feed).
std::string DecodeLine(const std::string& line, const std::string& where);

// The same text with every LF written as CR LF.
std::string ToCrLf(const std::string& text);

// A readable name for a case, for test listings.
std::string CaseName(const Case& c, std::size_t index);

// Where `actual` first differs from `expected`, with both texts shown around
// that byte in the table's stand-ins (and \n for a line feed).
std::string DescribeDifference(const std::string& expected, const std::string& actual);

// The cases of one table as a JSON object {"table": NAME, "cases": [...]},
// each case with its heading, options, line, input and expected text; every
// byte of a text is the character of that number (so bytes of 128 and more
// read back as Latin-1), for the tools that hold other builds to this one.
void WriteCasesAsJson(std::ostream& out, const std::string& table, const std::vector<Case>& cases);

// How a case shows in test output: its place in the table and its heading.
inline void PrintTo(const Case& c, std::ostream* out) { *out << c.file << ":" << c.line << ": " << c.heading; }

}  // namespace case_table
