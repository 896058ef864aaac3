// Fuzz harness for code2mark's three passes chained as the program runs them:
// each pass reads, in chunks, the bytes the pass before it wrote, and the chain
// must agree with the in-memory conversion that tests and benchmarks use.
//
// Leading byte: bits 0-2 the chunk size, bits 3-5 the block size, bit 6 all
// markup mode.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "code2mark/collapsing_pass.h"
#include "code2mark/in_memory_run.h"
#include "code2mark/join_pass.h"
#include "code2mark/translation_pass.h"
#include "fuzz/conversion_properties.h"
#include "fuzz/fuzz_check.h"
#include "textstream/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const bool all_markup = (mode & 0x40) != 0;
  std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto chain = [all_markup, mode](textstream::TextReader& in, textstream::TextWriter& out) {
    // The first pass reads the chain's input; its "zq67.txt" is read back in chunks.
    textstream::StringSink zq67;
    textstream::TextWriter zq67_writer(zq67, fuzz::BlockFor(mode));
    code2mark::RunJoinPass(in, zq67_writer);
    FUZZ_CHECK(zq67_writer.Close(), "writing to memory never fails");
    std::string zq69 = fuzz::ConvertBytes(code2mark::RunTranslationPass, zq67.data(),
                                          fuzz::ChunkFor(mode), fuzz::BlockFor(mode));
    textstream::StringSource zq69_source(zq69, fuzz::ChunkFor(mode));
    textstream::TextReader zq69_reader(zq69_source, fuzz::BlockFor(mode));
    code2mark::RunCollapsingPass(zq69_reader, out, all_markup);
  };
  const std::string out = fuzz::CheckConversion(chain, raw, mode);
  FUZZ_CHECK(out == code2mark::ConvertCodesFile(raw, all_markup),
             "the passes chained give the bytes of the in-memory conversion");
  return 0;
}
