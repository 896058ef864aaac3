#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests and the end-to-end
# tests of both programs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh
# The manual pages are checked by mandoc's lint and by groff.
scripts/install_deps.sh mandoc groff-base

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

# The Windows build, tested under Wine and compared byte for byte with this one.
scripts/test_windows.sh

# The same suite under the sanitizers, and a short run of every fuzz harness.
scripts/test_sanitizers.sh
