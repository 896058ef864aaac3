// Runs the rows of a table of cases through a pass or a whole conversion:
// whole and in small chunks, and again with CR LF line ends and without the
// final line feed wherever that must not change the bytes written.
#include "code2mark/case_check.h"


namespace code2mark {

namespace {

struct Variant {
  std::string name;
  std::string file;
};

// The input as given, with CR LF line ends unless it holds a CR already
// (then CR LF would read differently), and without its final line feed
// unless the line before it is empty or ends in a CR.
std::vector<Variant> Variants(const std::string& input) {
  std::vector<Variant> variants = {{"as given", input}};
  if (input.find('\r') == std::string::npos && input.find('\n') != std::string::npos) {
    variants.push_back({"with CR LF line ends", case_table::ToCrLf(input)});
  }
  std::size_t n = input.size();
  if (n >= 2 && input[n - 1] == '\n' && input[n - 2] != '\n' && input[n - 2] != '\r') {
    variants.push_back({"without the final line feed", input.substr(0, n - 1)});
  }
  return variants;
}

}  // namespace

void CheckCase(const case_table::Case& row, const CaseConversion& convert) {
  const std::string expected = case_table::ToCrLf(row.expected);
  for (const Variant& variant : Variants(row.input)) {
    for (std::size_t chunk : {0, 1, 2, 3, 7}) {
      std::string written = convert(variant.file, chunk, row.options);
      if (written != expected) {
        ADD_FAILURE_AT(row.file.c_str(), row.line)
            << row.heading << "\n(input " << variant.name << ", chunk " << chunk << ")\n"
            << case_table::DescribeDifference(expected, written);
        return;
      }
    }
  }
}

std::vector<case_table::Case> CaseRows(const std::string& table_name) {
  return case_table::ReadCaseTable(std::string(CASES_DIR) + "/" + table_name);
}

std::string RowName(const testing::TestParamInfo<case_table::Case>& info) {
  return case_table::CaseName(info.param, info.index);
}

bool HasOption(const std::string& options, std::string_view word) {
  std::istringstream words(options);
  for (std::string w; words >> w;) {
    if (w == word) return true;
  }
  return false;
}

}  // namespace code2mark
