#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan) and runs it, then builds the fuzz harnesses (build/fuzz, clang++)
# and gives each a short run of a fixed number of inputs over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake g++ ninja-build libgtest-dev clang libclang-rt-14-dev

jobs=$(nproc)
runs=${FUZZ_SMOKE_RUNS:-20000}
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAILLETEXT_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBRAILLETEXT_FUZZ=ON -DBRAILLETEXT_TESTS=OFF
cmake --build build/fuzz -j "$jobs"

# New inputs go to a fresh folder under build/, never into the committed seeds.
# The harnesses run side by side; each has its own log.
mkdir -p build/fuzz/artifacts build/fuzz/smoke
pids=()
names=()
for program in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$program" _fuzz)
  work=build/fuzz/smoke/$name
  rm -rf "$work"
  mkdir -p "$work"
  "$program" -runs="$runs" -max_len=8192 -timeout=10 \
    -artifact_prefix=build/fuzz/artifacts/"$name"- -print_final_stats=1 \
    "$work" fuzz/corpus/"$name" >"$work.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  log=build/fuzz/smoke/$name.log
  if wait "${pids[$i]}"; then
    echo "fuzz smoke run: $name, $(grep -h '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs"
  else
    tail -n 60 "$log"
    echo "fuzz smoke run failed: $name (log: $log)"
    status=1
  fi
done
[ $status -eq 0 ] || exit 1
echo "sanitizer suite and fuzz smoke runs passed"
