// What a conversion of coded text changed that the transcriber should know:
// lines cut short by a zero byte, a Ctrl-Z before the end of the file, and
// periods before a byte of 128 or more, which the joining pass replaces with
// "_" together with the bytes after them. Gathered by the joining pass,
// which walks the lines of the input, and told after a completed run.
#pragma once

#include <string_view>

#include "platform/byte_stream.h"
#include "program_frame/warnings.h"

namespace code2mark {

struct ConversionWarnings {
  program_frame::TextWarnings text;
  program_frame::Occurrences periods_before_high_bytes;

  void NotePeriodBeforeHighByte() { periods_before_high_bytes.Note(text.line); }
  // Adds the warnings of the next part of the text; its lines follow the
  // lines counted here.
  void Merge(const ConversionWarnings& later) {
    periods_before_high_bytes.Merge(later.periods_before_high_bytes, text.line);
    text.Merge(later.text);
  }
};

// Writes the warnings, each on a line of its own led by "code2mark: FILE:LINE:",
// with `input_name` as given; nothing when there are none.
void ReportWarnings(const ConversionWarnings& warnings, std::string_view input_name,
                    platform::ByteSink& errors);

}  // namespace code2mark
