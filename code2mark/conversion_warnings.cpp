// What a conversion of coded text changed that the transcriber should know,
// told on standard error.
#include "code2mark/conversion_warnings.h"

namespace code2mark {

void ReportWarnings(const ConversionWarnings& warnings, std::string_view input_name,
                    platform::ByteSink& errors) {
  constexpr std::string_view kProgram = "code2mark";
  if (warnings.periods_before_high_bytes.count != 0) {
    program_frame::ReportWarning(
        errors, kProgram, input_name, warnings.periods_before_high_bytes, "times",
        {"a period before a byte of 128 or more (such as an accented letter "
         "or a curly quote) was replaced with \"_\" together with the bytes "
         "after it"});
  }
  program_frame::ReportTextWarnings(warnings.text, errors, kProgram, input_name);
}

}  // namespace code2mark
