// A thread of the converters' own, started with a small stack: the work of
// a thread (a chunk's line loop, one read or write after another) never
// needs the megabytes a thread is given by default, and under a limit on
// the address space those megabytes, times the cores, are what runs out
// first. All the threads also take their memory from the one heap, so the
// memory a run takes grows with what it holds, not with its threads.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class Thread {
 public:
  Thread();
  // Waits for a thread started and not yet joined to end.
  ~Thread();
  Thread(Thread&& other) noexcept;
  Thread& operator=(Thread&& other) = delete;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Runs `work` on a new thread; false where none can start (no memory for
  // its stack, too many threads, a build without threads), `work` not run.
  bool Start(std::function<void()> work);
  // Waits for the thread to end; nothing where none runs.
  void Join();
  bool running() const { return state_ != nullptr; }

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
