// What a conversion of markup text changed that the transcriber should know:
// lines cut short by a zero byte, a Ctrl-Z before the end of the file, and
// tags that are not in the tag table and became style codes of their own
// name. Gathered by the line loop, told after a completed run.
#pragma once

#include <string_view>

#include "platform/byte_stream.h"
#include "program_frame/warnings.h"

namespace mark2code {

struct ConversionWarnings {
  program_frame::TextWarnings text;
  // The tags that no row matches and that became style codes, by their tag
  // text, which tells the code: "<NAME>" became "|es~NAME. ", and "</NAME>"
  // inside a line "|ee~NAME. ". At the start of a line "</NAME>" became
  // "|es~/NAME. ": it is kept apart as "/NAME>", without its "<". The texts
  // are noted where they stand in the line, without a copy.
  program_frame::DistinctTexts unknown_tags;

  void NoteUnknownTag(std::string_view tag_text) { unknown_tags.Note(tag_text, text.line); }
  void NoteUnknownLeadingTag(std::string_view tag_text) {
    const bool end_tag = tag_text.size() > 1 && tag_text[1] == '/';
    unknown_tags.Note(end_tag ? tag_text.substr(1) : tag_text, text.line);
  }
  // Adds the warnings of the next part of the markup text, whose lines
  // follow the lines counted here.
  void Merge(const ConversionWarnings& later);
};

// Writes the warnings, each on a line of its own led by "mark2code: FILE:LINE:",
// with `input_name` as given; nothing when there are none.
void ReportWarnings(const ConversionWarnings& warnings, std::string_view input_name,
                    platform::ByteSink& errors);

}  // namespace mark2code
