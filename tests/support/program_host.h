// What of this machine a program under test sees. A build of this platform
// sees it all; under Wine (E2E_LAUNCHER=wine) the Windows build sees this
// machine's own files; under any other launcher it may see neither. A test
// that needs what the program does not see here is skipped, and says why.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace program_runner {

enum class HostNeed {
  // Links, hard links, devices such as /dev/full and /proc, as the program
  // sees them: natively, or under Wine, which runs the Windows build on this
  // machine's own files, so that build's identity checks and read and write
  // errors are tested there too.
  kLinuxFiles,
  // A Linux process: folder modes, other users, FIFOs, locks held by another
  // process, process limits, closed descriptors and LD_PRELOAD; natively only.
  kLinuxProcess,
};

// Why a test that needs `need` for `what` cannot run here; empty when it can.
inline std::string WhyNotHere(HostNeed need, const std::string& what) {
  const char* launcher = std::getenv("E2E_LAUNCHER");
  if (launcher == nullptr) return "";
  if (need == HostNeed::kLinuxFiles && std::string(launcher) == "wine") return "";
  return what + " need the program to see " +
         (need == HostNeed::kLinuxFiles ? "Linux files" : "a Linux process") +
         ", not a run under E2E_LAUNCHER=" + launcher;
}

}  // namespace program_runner

// Skips the current test when the program does not see what it needs here.
#define SKIP_UNLESS_PROGRAM_SEES(need, what)                                   \
  do {                                                                         \
    const std::string why_not_here = program_runner::WhyNotHere((need), (what)); \
    if (!why_not_here.empty()) GTEST_SKIP() << why_not_here;                   \
  } while (0)
