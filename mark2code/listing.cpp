// The two listings of the tag table on the console: a last command-line
// argument holding "?" asks for the plain listing, one holding "??" for the
// listing as rows of an HTML table.
#include "mark2code/listing.h"

#include <string>
#include <string_view>

#include "mark2code/tag_table.h"

namespace mark2code {

namespace {

void WriteNumber(textstream::TextWriter& out, int number) { out.Write(std::to_string(number)); }

// A From text in an HTML cell: each "<" as "&lt;", so "<p>" shows as
// "&lt;p>" and "<tr><td>" as "&lt;tr>&lt;td>".
void WriteEscapedTag(textstream::TextWriter& out, std::string_view tag) {
  for (std::size_t lt = tag.find('<'); lt != std::string_view::npos; lt = tag.find('<')) {
    out.Write(tag.substr(0, lt));
    out.Write("&lt;");
    tag.remove_prefix(lt + 1);
  }
  out.Write(tag);
}

}  // namespace

bool WantsListing(std::string_view last_argument) {
  return last_argument.find('?') != std::string_view::npos;
}

void WriteListing(std::string_view last_argument, textstream::TextWriter& out) {
  out.Write("command line version\n");
  if (last_argument.find("??") != std::string_view::npos) {
    WriteHtmlListing(out);
  } else {
    WritePlainListing(out);
  }
}

void WritePlainListing(textstream::TextWriter& out) {
  out.Write("\nConvert new brl/htm to bru format\n\n");
  for (int r = 0; r < kRowCount; ++r) {
    const TagRow& row = Row(r);
    WriteNumber(out, r);
    out.Write("  ");
    out.Write(row.from);
    out.Write("   ");
    out.Write(row.to_dbt);
    out.Write("  ");
    out.Write(row.format_role);
    out.Write("\n");
  }
}

void WriteHtmlListing(textstream::TextWriter& out) {
  out.Write("<!-- zzz-->\n<table class=\"lead\" border=\"2\">\n"
            "<tr><th>#<th>From<th>To DBT<th>Format Role</tr>\n");
  for (int r = 0; r < kRowCount; ++r) {
    const TagRow& row = Row(r);
    out.Write("<tr><td>");
    WriteNumber(out, r + 1);  // the HTML listing counts from 1
    out.Write("<td>");
    WriteEscapedTag(out, row.from);
    out.Write("<td>");
    out.Write(row.to_dbt);
    out.Write("<td>");
    out.Write(row.format_role);
    out.Write("</td>\n");
  }
  out.Write("</table>\n\n");
}

}  // namespace mark2code
