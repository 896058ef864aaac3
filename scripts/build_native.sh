#!/usr/bin/env bash
# Builds both converters natively in Release, without the tests, into
# build/native: the one such build, shared by the sample
# (scripts/convert_sample.sh), the benchmark (scripts/bench.sh) and the web
# page's tests (scripts/test_web.sh), which hold the page to it. Builds the
# two programs and the targets named (the benchmark adds its document
# generator). Installs what it needs. Quiet unless the build fails.
#
#   build_native.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake g++ ninja-build

build=build/native
mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF > "$build/build.log" 2>&1 &&
  cmake --build "$build" -j "$(nproc)" --target mark2code code2mark "$@" >> "$build/build.log" 2>&1 ||
  { cat "$build/build.log"; exit 1; }
