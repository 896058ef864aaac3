// Fuzz harness for code2mark's translation pass: any bytes as the text of
// "zq67.txt" in, the text of "zq69.txt" out. Link codes cut lines and resume
// past their ends here, so this is where reads out of a line would show.
//
// Leading byte: bits 0-2 the chunk size, bits 3-5 the block size.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "code2mark/translation_pass.h"
#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string out = fuzz::CheckConversion(code2mark::RunTranslationPass, raw, data[0]);
  FUZZ_CHECK(out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0,
             "the translated text ends with its closing line feed");
  return 0;
}
