#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan) and runs it; then builds it with ThreadSanitizer (build/tsan)
# and runs the tests that convert on several threads. (scripts/test_all.sh then gives each fuzz harness
# a short run of its own: scripts/fuzz.sh --runs 20000.)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake g++ ninja-build libgtest-dev

jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAILLETEXT_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --output-junit "$PWD/build/asan/junit.xml"

# The tests that run threads, under ThreadSanitizer: mark2code's chunked
# line loop, its program run in chunks and its fuzz harness over the seed
# corpus; reading ahead, writing behind and reading back behind a writer;
# code2mark's passes in chunks (their tables, seams and failure points), its
# pipeline's failure tables with the file work overlapped, the first two
# passes at once and the lines in chunks, and its chain harness, which takes
# them all. Any report fails.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAILLETEXT_SANITIZE_THREADS=ON
cmake --build build/tsan -j "$jobs" --target mark2code_test mark2code_replay textstream_test code2mark_test \
  code2mark_chain_replay
ctest --test-dir build/tsan --output-on-failure -j "$jobs" \
  --output-junit "$PWD/build/tsan/junit.xml" \
  -R '(Chunk|^BlockQueueTest|^ProgramTest|^ReadAheadTest|^ReadBehindTest|^WriteBehindTest|^PipelineTest|Overlapped|^fuzz_seed_corpus\.(mark2code|code2mark_chain)$)'

echo "== Skipped tests, with their reasons"
scripts/skip_reasons.sh build/asan/junit.xml build/tsan/junit.xml
