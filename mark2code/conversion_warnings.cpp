// What a conversion of markup text changed that the transcriber should know,
// merged from parts of the text and told on standard error.
#include "mark2code/conversion_warnings.h"

namespace mark2code {

namespace {

constexpr std::string_view kProgram = "mark2code";

// A tag as noted, and the style code it became.
struct NotedTag {
  std::string_view open;  // "<" or "</"
  std::string_view name;
  std::string_view code_start;  // "|es~" or "|ee~"
};

NotedTag TagOf(std::string_view noted) {
  if (noted.empty() || noted.back() != '>') return {"<", noted, "|es~"};
  noted.remove_suffix(1);
  if (noted.size() >= 1 && noted[0] == '/') return {"</", noted.substr(1), "|es~/"};  // leading
  if (noted.size() >= 2 && noted[1] == '/') return {"</", noted.substr(2), "|ee~"};
  return {"<", noted.substr(noted.empty() ? 0 : 1), "|es~"};
}

}  // namespace

void ConversionWarnings::Merge(const ConversionWarnings& later) {
  unknown_tags.Merge(later.unknown_tags, text.line);
  text.Merge(later.text);  // counts the later lines: last
}

void ReportWarnings(const ConversionWarnings& warnings, std::string_view input_name,
                    platform::ByteSink& errors) {
  for (const program_frame::DistinctTexts::Entry& tag : warnings.unknown_tags) {
    const NotedTag of = TagOf(tag.view());
    const program_frame::ShownText name(of.name);
    program_frame::ReportWarning(errors, kProgram, input_name, tag.seen, "times",
                                 {"tag ", of.open, name.text(),
                                  "> is not in the tag table; it became "
                                  "the style code ",
                                  of.code_start, name.text(), "."});
  }
  const program_frame::Occurrences& others = warnings.unknown_tags.others();
  if (others.count != 0) {
    const program_frame::Decimal count(others.count);
    program_frame::ReportWarning(
        errors, kProgram, input_name, program_frame::Occurrences{others.first_line, 1}, "",
        {"other tags that are not in the tag table became style codes ", count.text(),
         others.count == 1 ? " more time" : " more times", "; the first is on this line"});
  }
  program_frame::ReportTextWarnings(warnings.text, errors, kProgram, input_name);
}

}  // namespace mark2code
