// Threads with a small stack, on the one heap; see thread.h.
#include "platform/thread.h"

#include <exception>
#include <new>
#include <system_error>
#include <utility>

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
#define TEXTSTREAM_STANDARD_THREADS 1
#include <thread>
#else
#include <pthread.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#endif

namespace platform {

#ifdef TEXTSTREAM_STANDARD_THREADS

// Windows reserves a thread's stack without committing it, and the web page
// has no threads: the standard threads serve as they are.
struct Thread::State {
  std::thread thread;
};

bool Thread::Start(std::function<void()> work) {
  Join();
  try {
    auto state = std::make_unique<State>();
    state->thread = std::thread(std::move(work));
    state_ = std::move(state);
    return true;
  } catch (const std::system_error&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void Thread::Join() {
  if (state_ == nullptr) return;
  if (state_->thread.joinable()) state_->thread.join();
  state_.reset();
}

#else

namespace {

// The stack of each thread. A sanitizer build keeps the default: its checks
// need far more stack than the work itself.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kStackSize = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
constexpr std::size_t kStackSize = 0;
#else
constexpr std::size_t kStackSize = 256 * 1024;
#endif
#else
constexpr std::size_t kStackSize = 256 * 1024;
#endif

// glibc gives each thread that allocates a heap of its own, each reserving
// 64 MiB of address space; the threads here allocate little, so they share
// the one heap. Set before the first thread starts.
void ShareOneHeap() {
#if defined(__GLIBC__)
  static const bool shared = mallopt(M_ARENA_MAX, 1) != 0;
  (void)shared;
#endif
}

void* RunWork(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

struct Thread::State {
  std::function<void()> work;
  pthread_t handle;
};

bool Thread::Start(std::function<void()> work) {
  Join();
  ShareOneHeap();
  std::unique_ptr<State> state;
  try {
    state = std::make_unique<State>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  state->work = std::move(work);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  if (kStackSize != 0) pthread_attr_setstacksize(&attributes, kStackSize);
  const int started = pthread_create(&state->handle, &attributes, RunWork, &state->work);
  pthread_attr_destroy(&attributes);
  if (started != 0) return false;
  state_ = std::move(state);
  return true;
}

void Thread::Join() {
  if (state_ == nullptr) return;
  pthread_join(state_->handle, nullptr);
  state_.reset();
}

#endif

Thread::Thread() = default;
Thread::~Thread() { Join(); }
Thread::Thread(Thread&& other) noexcept = default;

}  // namespace platform
