#!/usr/bin/env bash
# The long fuzz run: builds the harnesses (build/fuzz, clang++) and runs every
# harness for SECONDS, all at once, each on its working corpus under
# build/fuzz/corpus/<harness> (seeded from the committed fuzz/corpus/<harness>).
# Crash files go to build/fuzz/artifacts/; replay one with
#   build/fuzz/fuzz/<harness>_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS" >&2
  exit 2
fi
seconds=$1

scripts/install_deps.sh cmake ninja-build clang libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBRAILLETEXT_FUZZ=ON -DBRAILLETEXT_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)"

mkdir -p build/fuzz/artifacts build/fuzz/logs
pids=()
names=()
for program in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$program" _fuzz)
  harness=fuzz/corpus/$name
  mkdir -p build/fuzz/corpus/"$name"
  "$program" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/artifacts/"$name"- \
    build/fuzz/corpus/"$name" "$harness" >build/fuzz/logs/"$name".log 2>&1 &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  execs=$(grep -h '^stat::number_of_executed_units' build/fuzz/logs/"$name".log | awk '{print $2}')
  units=$(find build/fuzz/corpus/"$name" -type f | wc -l)
  echo "$name: $result, ${execs:-?} executions, corpus of $units inputs (log: build/fuzz/logs/$name.log)"
done
ls build/fuzz/artifacts/ 2>/dev/null | sed 's/^/artifact: /'
exit $status
