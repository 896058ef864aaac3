// Runs the rows of a table of cases through a pass or a whole conversion:
// whole and in small chunks, and again with CR LF line ends and without the
// final line feed wherever that must not change the bytes written.
#include "code2mark/case_check.h"

#include <cstdio>
#include <sstream>

namespace case_table {
void PrintTo(const Case& c, std::ostream* out) { *out << c.file << ":" << c.line << " " << c.heading; }
}  // namespace case_table

namespace code2mark {

namespace {

// The bytes with the table's stand-ins for invisible ones.
std::string Visible(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\n') out += "\\n\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else if (c == 0) out += "\\0";
    else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else out += ch;
  }
  return out;
}

std::string Difference(std::string_view expected, std::string_view actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::ostringstream out;
  out << "first difference at byte " << at << "\n--- expected\n"
      << Visible(expected) << "\n--- written\n"
      << Visible(actual) << "\n---";
  return out.str();
}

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
            << Difference(expected, written);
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
