// Lines for people on standard error, one line each, led by the program's name.
#include "platform/error_report.h"

#include <cstring>

namespace platform {

ErrorLine::ErrorLine(ByteSink& errors, std::string_view program) : errors_(errors) {
  Add({program, ": "});
}

void ErrorLine::Add(std::string_view part) {
  if (part.empty()) return;  // also a default text, whose pointer is null
  if (used_ + part.size() <= sizeof line_) {
    std::memcpy(line_ + used_, part.data(), part.size());
    used_ += part.size();
    return;
  }
  // A longer line goes out in its parts.
  if (used_ > 0) errors_.Write(line_, used_);
  used_ = 0;
  errors_.Write(part.data(), part.size());
}

void ErrorLine::Add(std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) Add(part);
}

void ErrorLine::End() {
  Add("\n");
  if (used_ > 0) errors_.Write(line_, used_);
  used_ = 0;
}

void ReportError(ByteSink& errors, std::string_view program,
                 std::initializer_list<std::string_view> text) {
  ErrorLine line(errors, program);
  line.Add(text);
  line.End();
}

void ReportFileError(ByteSink& errors, std::string_view program, std::string_view action,
                     std::string_view name, SystemError error, std::string_view where) {
  const std::string reason = SystemReason(error);
  ReportError(errors, program, {"cannot ", action, " '", name, "'", where, ": ", reason});
}

}  // namespace platform
