#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests and the end-to-end
# tests of both programs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

# The same suite under the sanitizers, and a short run of every fuzz harness.
scripts/test_sanitizers.sh
