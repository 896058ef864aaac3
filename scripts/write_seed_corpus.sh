#!/usr/bin/env bash
# Writes the committed seed corpus of the fuzz harnesses (fuzz/corpus/) anew
# from the tables of cases and the samples.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test --target write_seed_corpus
build/test/fuzz/write_seed_corpus .
