#!/usr/bin/env bash
# Builds both converters (Release, in build/sample) and takes the shipped
# sample markup document samples/book.txt through mark2code into coded text,
# then back through code2mark into markup text.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake g++ ninja-build

cmake -S . -B build/sample -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF >/dev/null
cmake --build build/sample --target mark2code code2mark -j "$(nproc)"

build/sample/mark2code/mark2code samples/book.txt build/sample/book.bru
echo "Coded text written to build/sample/book.bru"

# code2mark keeps its two working files in the current directory.
(cd build/sample && code2mark/code2mark book.bru book.htm)
echo "Markup text written back to build/sample/book.htm"
