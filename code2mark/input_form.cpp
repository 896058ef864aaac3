// Whether an input given to code2mark is markup text already. The tags are
// those of mark2code's own table: there is one list of them.
#include "code2mark/input_form.h"

#include "mark2code/tag_table.h"
#include "program_frame/input_screening.h"

namespace code2mark {

bool IsMarkupText(std::string_view text) {
  if (text.find('|') != std::string_view::npos) return false;
  std::string_view first = program_frame::FirstNonEmptyLine(text);
  for (int r = 0; r < mark2code::kRowCount; ++r) {
    std::string_view from = mark2code::Row(r).from;
    if (from.back() == '>' && first.substr(0, from.size()) == from) return true;
  }
  return false;
}

}  // namespace code2mark
