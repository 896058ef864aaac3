#!/usr/bin/env bash
# Builds both converters (Release, in build/native: scripts/build_native.sh)
# and takes the shipped sample markup document samples/book.txt through
# mark2code into coded text, then back through code2mark into markup text,
# in build/sample.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build_native.sh
mkdir -p build/sample

build/native/mark2code/mark2code samples/book.txt build/sample/book.bru
echo "Coded text written to build/sample/book.bru"

# code2mark keeps its two working files in the current directory.
(cd build/sample && ../native/code2mark/code2mark book.bru book.htm)
echo "Markup text written back to build/sample/book.htm"
