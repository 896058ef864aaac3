// Whether an input given to mark2code is coded text already.
#include "mark2code/input_form.h"

#include "program_frame/input_screening.h"

namespace mark2code {

bool IsCodedText(std::string_view text) {
  std::string_view first = program_frame::FirstNonEmptyLine(text);
  bool begins_with_style_code = first.substr(0, 4) == "|es~" || first.substr(0, 4) == "|ee~";
  return begins_with_style_code && !program_frame::AnyLineBeginsWith(text, '<');
}

}  // namespace mark2code
