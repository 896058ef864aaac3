// What the warnings of every conversion must hold: noting them changes
// nothing written, and they are the same whatever the chunks and blocks the
// input is read in. Shared by the harnesses of the conversions that note
// warnings, each with its own record of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"
#include "platform/memory_stream.h"

namespace fuzz {

// The lines a record of warnings tells on standard error, for an input
// named "in.txt".
template <typename Warnings>
std::string WarningsReport(const Warnings& warnings) {
  platform::StringSink errors;
  ReportWarnings(warnings, "in.txt", errors);
  return errors.data();
}

// Checks both properties for `raw`, of which `written` is the output fed
// whole; `convert(in, out, &warnings)` converts noting the warnings. Returns
// the warnings noted with the input fed whole.
template <typename Warnings, typename Convert>
Warnings CheckWarnings(const Convert& convert, std::string_view raw, std::uint8_t mode,
                       const std::string& written) {
  const auto noting = [&convert](Warnings& warnings) -> StreamConversion {
    return [&convert, &warnings](textstream::TextReader& in, textstream::TextWriter& out) {
      convert(in, out, &warnings);
    };
  };
  Warnings whole;
  Warnings chunked;
  const std::string noted = ConvertBytes(noting(whole), raw, 0, textstream::TextReader::kBlockSize);
  ConvertBytes(noting(chunked), raw, ChunkFor(mode), BlockFor(mode));
  FUZZ_CHECK(noted == written, "noting the warnings changes nothing written");
  FUZZ_CHECK(WarningsReport(whole) == WarningsReport(chunked),
             "the warnings do not depend on how the input is read");
  return whole;
}

}  // namespace fuzz
