#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan) and runs it. (scripts/test_all.sh then gives each fuzz harness
# a short run of its own: scripts/fuzz.sh --runs 20000.)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake g++ ninja-build libgtest-dev

jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAILLETEXT_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
