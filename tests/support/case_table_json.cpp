// Prints the cases of the tables named on the command line as JSON, one
// object a table in a list, through the one reader of the tables, so that
// the scripts which hold other builds to this one (scripts/compare_builds.cjs)
// read the same cases as the case runner.
//
//   case_table_json TABLE.txt...
#include <iostream>
#include <string>

#include "case_table.h"

int main(int argc, char** argv) {
  std::cout << "[";
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const std::size_t slash = path.find_last_of('/');
    std::cout << (i == 1 ? "\n" : ",\n");
    case_table::WriteCasesAsJson(std::cout, slash == std::string::npos ? path : path.substr(slash + 1),
                                 case_table::ReadCaseTable(path));
  }
  std::cout << "]\n";
  return std::cout.flush() ? 0 : 1;
}
