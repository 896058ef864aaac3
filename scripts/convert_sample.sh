#!/usr/bin/env bash
# Builds mark2code (Release, in build/sample) and converts the shipped sample
# markup document samples/book.txt into coded text.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake g++ ninja-build

cmake -S . -B build/sample -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF >/dev/null
cmake --build build/sample --target mark2code -j "$(nproc)"

build/sample/mark2code/mark2code samples/book.txt build/sample/book.bru
echo "Coded text written to build/sample/book.bru"
