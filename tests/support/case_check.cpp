// Runs the rows of a table of cases through a conversion, a pass or a whole
// program: each row's input as written, with CR LF line ends and without its
// last line feed, fed whole and in small chunks, must give the same bytes.
#include "case_check.h"

#include <sstream>
#include <utility>

#include "platform/memory_stream.h"

namespace case_table {

std::vector<InputVariant> InputVariants(const std::string& input) {
  std::vector<InputVariant> variants = {{"as written", input}};
  if (input.find('\n') != std::string::npos && input.find("\r\n") == std::string::npos) {
    variants.push_back({"with CR LF line ends", ToCrLf(input)});
  }
  const std::size_t n = input.size();
  if (n >= 2 && input[n - 1] == '\n' && input[n - 2] != '\n' && input[n - 2] != '\r') {
    variants.push_back({"without its last line feed", input.substr(0, n - 1)});
  }
  return variants;
}

void CheckCase(const Case& row, const Conversion& convert, Reading reading) {
  const std::vector<std::size_t> chunks = reading == Reading::kWholeOnly
                                              ? std::vector<std::size_t>{0}
                                              : std::vector<std::size_t>{0, 1, 2, 3, 7};
  const std::string expected = ToCrLf(row.expected);
  for (const InputVariant& variant : InputVariants(row.input)) {
    for (std::size_t chunk : chunks) {
      const std::string how = std::string("input ") + variant.name + ", read " +
                              (chunk == 0 ? "whole" : "in chunks of " + std::to_string(chunk));
      std::string written;
      {
        testing::ScopedTrace trace(row.file.c_str(), row.line, row.heading + " (" + how + ")");
        written = convert(variant.file, chunk, row.options);
      }
      if (written != expected) {
        ADD_FAILURE_AT(row.file.c_str(), row.line)
            << row.heading << "\n  " << how << "\n  " << DescribeDifference(expected, written);
        return;
      }
    }
  }
}

Conversion OnFile(StreamConversion convert) {
  return
      [convert = std::move(convert)](std::string_view file, std::size_t chunk, const std::string&) {
        platform::StringSource source(file, chunk);
        textstream::TextReader reader(source);
        platform::StringSink sink;
        textstream::TextWriter writer(sink);
        convert(reader, writer);
        EXPECT_TRUE(writer.Close());
        return sink.data();
      };
}

std::vector<Case> CaseRows(const std::string& table_name) {
  return ReadCaseTable(std::string(CASES_DIR) + "/" + table_name);
}

std::string RowName(const testing::TestParamInfo<Case>& info) { return CaseName(info.param, info.index); }

bool HasOption(const std::string& options, std::string_view word) {
  std::istringstream words(options);
  for (std::string w; words >> w;) {
    if (w == word) return true;
  }
  return false;
}

}  // namespace case_table
