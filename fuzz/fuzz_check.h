// What a fuzz harness does when a property of the conversion does not hold:
// it names the property on standard error and aborts, so libFuzzer keeps the
// input as a crash file and the replay program stops on it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, property)                                          \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, \
                   property);                                                    \
      std::abort();                                                              \
    }                                                                            \
  } while (0)
