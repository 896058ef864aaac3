// Runs the rows of a table of cases through a pass or a whole conversion:
// whole and in small chunks, and again with CR LF line ends and without the
// final line feed wherever that must not change the bytes written.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_table.h"

namespace code2mark {

// The bytes of a file in, the bytes written out; `chunk` as for
// RunPassOnFile, `options` from the row's "@" line.
using CaseConversion =
    std::function<std::string(std::string_view file, std::size_t chunk, const std::string& options)>;

// Checks one row: the input is the bytes of the file read, the expected text
// is what is written with every line feed as CR LF.
void CheckCase(const case_table::Case& row, const CaseConversion& convert);

// Every row of the table tests/cases/NAME.
std::vector<case_table::Case> CaseRows(const std::string& table_name);

// Names a row in the test listing by its line and heading.
std::string RowName(const testing::TestParamInfo<case_table::Case>& info);

// True if the row's "@" line holds `word`.
bool HasOption(const std::string& options, std::string_view word);

}  // namespace code2mark
