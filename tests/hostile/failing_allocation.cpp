// Memory that runs out, for the tests: loaded into a program with LD_PRELOAD,
// it replaces the global operator new. With FAIL_LARGE_ALLOCATIONS_AFTER=K in
// the environment, the first K allocations of 32 KiB or more succeed and every
// later one throws std::bad_alloc, as when the memory is used up.
#include <cstdlib>
#include <new>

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

void* operator new(std::size_t size) {
  if (size >= kLarge && LargeAllocationFails()) throw std::bad_alloc();
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
