#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan) and runs it, then builds the fuzz harnesses (build/fuzz, clang++)
# and gives each a short run of a fixed number of inputs over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake g++ ninja-build libgtest-dev

jobs=$(nproc)
runs=${FUZZ_SMOKE_RUNS:-20000}
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAILLETEXT_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

# A short run of a fixed number of inputs for every fuzz harness.
scripts/fuzz.sh --runs "$runs"
echo "sanitizer suite and fuzz smoke runs passed"
