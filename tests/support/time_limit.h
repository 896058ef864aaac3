// A time limit for tests of threads: runs the work on a thread of its own
// and fails the whole test program where it has not ended in time, since a
// run whose threads wait for each other for ever would otherwise hang the
// suite instead of failing it.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace test_support {

// Runs `work`; where it has not ended after `seconds`, says that `what` did
// not end and ends the test program with status 1.
inline void EndsWithin(int seconds, const std::string& what, const std::function<void()>& work) {
  std::packaged_task<void()> task(work);
  std::future<void> ended = task.get_future();
  std::thread thread(std::move(task));
  if (ended.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
    std::fprintf(stderr, "%s did not end within %d seconds\n", what.c_str(), seconds);
    std::fflush(stderr);
    std::_Exit(1);
  }
  thread.join();
  ended.get();
}

}  // namespace test_support
