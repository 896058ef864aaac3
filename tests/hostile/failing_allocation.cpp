// Memory that runs out, for the tests: loaded into a program with LD_PRELOAD,
// it stands in for the C library's malloc, under the C++ runtime's own
// allocation, which the programs carry inside them. With
// FAIL_LARGE_ALLOCATIONS_AFTER=K in the environment, the first K allocations
// of 32 KiB or more succeed and every later one fails, as when the memory is
// used up: operator new then throws std::bad_alloc. The first large one is
// the C++ runtime's reserve for exceptions, made before the program starts.
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_malloc(std::size_t size);

namespace {

constexpr std::size_t kLarge = 32 * 1024;

bool LargeAllocationFails() {
  static long left = [] {
    const char* setting = std::getenv("FAIL_LARGE_ALLOCATIONS_AFTER");
    return setting == nullptr ? -1L : std::strtol(setting, nullptr, 10);
  }();
  if (left < 0) return false;
  if (left == 0) return true;
  --left;
  return false;
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  if (size >= kLarge && LargeAllocationFails()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}
