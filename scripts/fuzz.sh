#!/usr/bin/env bash
# Builds the fuzz harnesses (build/fuzz, clang++) and runs them all at once.
#   scripts/fuzz.sh SECONDS    the long run: every harness for SECONDS, each on
#                              its working corpus build/fuzz/corpus/<harness>
#                              (kept from run to run), seeded from fuzz/corpus/
#   scripts/fuzz.sh --runs N   the smoke run: N inputs for every harness, new
#                              inputs into a fresh folder build/fuzz/smoke/<harness>
# Each harness is given the dictionary of the codes or tags it reads:
# fuzz/mark2code.dict, fuzz/code2mark.dict (every code2mark_* harness) or
# fuzz/text_stream.dict.
# Prints "ok: HARNESS, ..." or "FAILED: HARNESS, ..." for each harness.
# Crash files go to build/fuzz/artifacts/; replay one with
#   build/fuzz/fuzz/<harness>_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 1 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  limit=(-max_total_time="$1" -max_len=65536 -rss_limit_mb=2048)
  work=build/fuzz/corpus
  logs=build/fuzz/logs
elif [ $# -eq 2 ] && [ "$1" = --runs ] && [[ $2 =~ ^[0-9]+$ ]]; then
  limit=(-runs="$2" -max_len=8192)
  work=build/fuzz/smoke
  logs=build/fuzz/smoke
  rm -rf "$work"
else
  echo "usage: scripts/fuzz.sh SECONDS | scripts/fuzz.sh --runs N" >&2
  exit 2
fi

scripts/install_deps.sh cmake ninja-build clang libclang-rt-14-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBRAILLETEXT_FUZZ=ON -DBRAILLETEXT_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)"

mkdir -p build/fuzz/artifacts "$logs"
pids=()
names=()
for program in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$program" _fuzz)
  case $name in
    code2mark_*) dictionary=fuzz/code2mark.dict ;;
    *) dictionary=fuzz/$name.dict ;;
  esac
  [ -f "$dictionary" ] || { echo "no dictionary $dictionary for $name" >&2; exit 1; }
  mkdir -p "$work/$name"
  "$program" "${limit[@]}" -timeout=10 -print_final_stats=1 -dict="$dictionary" \
    -artifact_prefix=build/fuzz/artifacts/"$name"- \
    "$work/$name" fuzz/corpus/"$name" >"$logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  log=$logs/$name.log
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  execs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$log")
  units=$(find "$work/$name" -type f | wc -l)
  echo "$result: $name, ${execs:-?} executions, $units new inputs kept (log: $log)"
  if [ $result = FAILED ]; then tail -n 60 "$log"; fi
done
ls build/fuzz/artifacts/ 2>/dev/null | sed 's/^/artifact: /'
exit $status
