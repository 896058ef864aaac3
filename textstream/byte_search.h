// Searches for one byte over short distances, such as from one code to the
// next in a coded line: the bytes just ahead are tested in place, and only a
// longer distance is handed to memchr, whose call costs more than a short
// search.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textstream {

// The index of the first byte `c` in [from, end) of `text`, or `end`.
inline std::size_t FindByte(const char* text, std::size_t from, std::size_t end, char c) {
  if (from >= end) return end;
#if defined(__SSE2__)
  if (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
    if (hits != 0) return from + static_cast<std::size_t>(__builtin_ctz(hits));
    from += 16;
  } else {
    for (; from < end; ++from) {
      if (text[from] == c) return from;
    }
    return end;
  }
#endif
  const void* found = std::memchr(text + from, c, end - from);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : end;
}

}  // namespace textstream
