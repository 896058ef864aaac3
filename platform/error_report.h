// Lines for people on standard error: the program's name, a colon and the
// text, one line each, apart from the messages that scripts read on standard
// output.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/byte_stream.h"
#include "platform/system_error.h"

namespace platform {

// One line on standard error, gathered from its parts: "PROGRAM: ", each part
// added, and the line feed that End writes. The line reaches the file in one
// write when it fits. Allocates nothing, so it also serves after memory ran
// out. A failed write is not reported any further: standard error is the
// last place to report it.
class ErrorLine {
 public:
  ErrorLine(ByteSink& errors, std::string_view program);
  void Add(std::string_view part);
  void Add(std::initializer_list<std::string_view> parts);
  void End();

 private:
  ByteSink& errors_;
  // Zeroed only because GCC under the sanitizers cannot tell that every byte
  // written was filled.
  char line_[1024] = {};
  std::size_t used_ = 0;
};

// Writes "PROGRAM: " and the parts of the text, then a line feed, to
// `errors`, as one ErrorLine.
void ReportError(ByteSink& errors, std::string_view program,
                 std::initializer_list<std::string_view> text);

// Writes "PROGRAM: cannot ACTION 'NAME'WHERE: REASON", the reason in the
// system's own words: for example "mark2code: cannot create 'out/x.bru': No
// such file or directory", or with `where` " in the current folder".
void ReportFileError(ByteSink& errors, std::string_view program, std::string_view action,
                     std::string_view name, SystemError error, std::string_view where = "");

}  // namespace platform
