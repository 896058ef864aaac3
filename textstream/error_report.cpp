// Lines for people on standard error, one line each, led by the program's name.
#include "textstream/error_report.h"

#include <cstring>

namespace textstream {

void ReportError(ByteSink& errors, std::string_view program,
                 std::initializer_list<std::string_view> text) {
  // The line is gathered first, so that it reaches the file in one write
  // when it fits; a longer one goes out in its parts. Zeroed only because
  // GCC under the sanitizers cannot tell that every part written was filled.
  char line[1024] = {};
  std::size_t used = 0;
  auto add = [&](std::string_view part) {
    if (used + part.size() <= sizeof line) {
      std::memcpy(line + used, part.data(), part.size());
      used += part.size();
      return;
    }
    if (used > 0) errors.Write(line, used);
    used = 0;
    errors.Write(part.data(), part.size());
  };
  add(program);
  add(": ");
  for (std::string_view part : text) add(part);
  add("\n");
  if (used > 0) errors.Write(line, used);
}

void ReportFileError(ByteSink& errors, std::string_view program, std::string_view action,
                     std::string_view name, SystemError error, std::string_view where) {
  const std::string reason = SystemReason(error);
  ReportError(errors, program, {"cannot ", action, " '", name, "'", where, ": ", reason});
}

}  // namespace textstream
