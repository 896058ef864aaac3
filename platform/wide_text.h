// Windows speaks UTF-16 in its file and command-line interfaces; the converters
// keep every name as UTF-8 bytes, as on Linux. These two conversions sit at the
// edge between the two (Windows only).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to UTF-16. False if `text` is not valid UTF-8.
bool ToWide(std::string_view text, std::wstring* wide);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string FromWide(std::wstring_view wide);

}  // namespace platform
