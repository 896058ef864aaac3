// Searches over short distances, such as from one code to the next in a
// coded line: for one byte, the bytes just ahead are tested in place and only
// a longer distance is handed to memchr, whose call costs more than a short
// search; for the several bytes a pass stops at, one scan of the line finds
// each in turn.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The bytes a scan of a line stops at: each of `kBytes`, and with `kHigh`
// every byte of 128 or more.
template <bool kHigh, char... kBytes>
struct StopBytes {
  static bool Has(char c) {
    return (kHigh && static_cast<unsigned char>(c) >= 128) || ((c == kBytes) || ...);
  }
#if defined(__SSE2__)
  // The stops among the sixteen bytes at `at`, one bit each, bit 0 for `at`.
  static unsigned In16(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // A byte's top bit tells: a byte of 128 or more has it set already.
    __m128i hits = kHigh ? bytes : _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kBytes)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  }
#endif
};

// How a scan tests its bytes: sixteen at a time where the processor has the
// instructions for it, or one by one (elsewhere, and for lines shorter than
// sixteen bytes).
enum class ScanPath { kSixteenAtATime, kBytewise };

// Finds the stops of one line in order, each byte tested once: the sixteen
// bytes around a stop are tested together and what they hold is kept, so the
// stops that follow close behind it, as codes do in a coded line, cost no
// new test.
template <typename Stops, ScanPath kPath = ScanPath::kSixteenAtATime>
class StopScan {
 public:
  // Scans [0, end) of `text`; only those bytes are read.
  StopScan(const char* text, std::size_t end) : text_(text), end_(end) {}

  std::size_t end() const { return end_; }

  // The index of the first stop at or after `pos`, or end() where none is
  // left (also where `pos` is at or past the end).
  std::size_t Next(std::size_t pos) {
    if (pos >= end_) return end_;
#if defined(__SSE2__)
    if (kPath == ScanPath::kSixteenAtATime) return NextInSixteens(pos);
#endif
    for (; pos < end_; ++pos) {
      if (Stops::Has(text_[pos])) return pos;
    }
    return end_;
  }

 private:
#if defined(__SSE2__)
  std::size_t NextInSixteens(std::size_t pos) {
    if (pos >= window_ && pos - window_ < 16) {
      const unsigned ahead = mask_ >> (pos - window_);
      if (ahead != 0) return pos + static_cast<std::size_t>(__builtin_ctz(ahead));
      pos = window_ + 16;
      if (pos >= end_) return end_;
    }
    for (; end_ - pos >= 16; pos += 16) {
      const unsigned mask = Stops::In16(text_ + pos);
      if (mask != 0) return Keep(pos, mask);
    }
    if (pos == end_) return end_;
    if (end_ < 16) {
      for (; pos < end_; ++pos) {
        if (Stops::Has(text_[pos])) return pos;
      }
      return end_;
    }
    // Fewer than sixteen bytes are left: the last sixteen of the line are
    // tested and kept, and the first stop among them at or after `pos` taken.
    const std::size_t last = end_ - 16;
    window_ = last;
    mask_ = Stops::In16(text_ + last);
    const unsigned ahead = mask_ >> (pos - last);
    return ahead != 0 ? pos + static_cast<std::size_t>(__builtin_ctz(ahead)) : end_;
  }

  // Keeps the stops of the sixteen bytes at `window` for the next calls, and
  // returns the first.
  std::size_t Keep(std::size_t window, unsigned mask) {
    window_ = window;
    mask_ = mask;
    return window + static_cast<std::size_t>(__builtin_ctz(mask));
  }

  std::size_t window_ = static_cast<std::size_t>(-1);  // none kept yet
  unsigned mask_ = 0;
#endif
  const char* text_;
  std::size_t end_;
};

}  // namespace textstream
