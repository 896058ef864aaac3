#!/usr/bin/env bash
# Builds everything and runs every test, stage by stage: the build, the Linux
# suite, the Windows suite under Wine, the release (scripts/release.sh) and
# its check, the sanitizer suite, a short run of every fuzz harness and the
# web page. Prints one line per stage as it goes and keeps each stage's whole
# log in build/logs/; a failed stage shows the end of its log. Ends with a table of the stages (tests
# passed, failed and skipped, time), the skipped tests counted by their
# reasons, and the line "N passed, M failed" for all of them together.
# Exits non-zero when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
logs=build/logs
mkdir -p "$logs"
rm -f "$logs"/*.log

build_stage() {
  scripts/install_deps.sh &&
    # The manual pages are checked by mandoc's lint and by groff.
    scripts/install_deps.sh mandoc groff-base &&
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build build/test -j "$jobs"
}
# Each stage that runs ctest lists its skipped tests with their reasons
# (scripts/skip_reasons.sh over ctest's JUnit file): ctest prints a test's
# output only when it fails.
linux_stage() {
  local status=0
  ctest --test-dir build/test --output-on-failure -j "$jobs" \
    --output-junit "$PWD/build/test/junit.xml" || status=$?
  echo "== Skipped tests, with their reasons"
  scripts/skip_reasons.sh build/test/junit.xml
  return "$status"
}
release_stage() { scripts/release.sh && scripts/check_package.sh; }

# Counts in a stage's log: ctest's closing line ("X tests failed out of Y")
# and its list of skipped tests, and the "ok: " and "FAILED: " lines of the
# project's own checks.
count_tests() {  # LOG: prints "PASSED FAILED SKIPPED"
  awk '
    /tests? failed out of [0-9]+/ {
      for (i = 1; i <= NF; i++) if ($i == "out") total += $(i + 2)
      for (i = 1; i <= NF; i++) if ($i == "failed" && $(i - 1) ~ /^tests?$/) failed += $(i - 2)
    }
    /^[ \t]*[0-9]+ - .* \(Skipped\)$/ { skipped++ }
    /^ok: / { checks_passed++ }
    /^FAILED: / { checks_failed++ }
    END {
      print total - failed - skipped + checks_passed, failed + checks_failed, skipped + 0
    }' "$1"
}

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

names=()
rows=()
total_passed=0
total_failed=0
total_skipped=0
any_failed=0

stage() {  # NAME LOG-NAME COMMAND...
  local name=$1 log=$logs/$2.log start status passed failed skipped result
  shift 2
  printf '%-28s' "$name"
  start=$SECONDS
  "$@" > "$log" 2>&1
  status=$?
  local seconds=$((SECONDS - start))
  read -r passed failed skipped < <(count_tests "$log")
  result=ok
  if [ "$status" -ne 0 ]; then
    result=FAILED
    any_failed=1
    # A stage that failed before any test could (a build error) counts as one.
    [ "$failed" -gt 0 ] || failed=1
  fi
  printf '%-7s %5d passed, %d failed, %d skipped  %s\n' "$result" "$passed" "$failed" \
    "$skipped" "$(minutes "$seconds")"
  if [ "$result" = FAILED ]; then
    echo "---- the end of $log:"
    tail -n 40 "$log"
    echo "---- the whole log: $log"
  fi
  rows+=("$(printf '%-28s %-7s %7d %7d %8d %7s' "$name" "$result" "$passed" "$failed" \
    "$skipped" "$(minutes "$seconds")")")
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  total_skipped=$((total_skipped + skipped))
}

started=$SECONDS
stage "Building" build build_stage
stage "Linux suite" linux linux_stage
# The Windows build, tested under Wine and held byte for byte to this one
# (scripts/compare_builds.cjs); the installer is tested as shipped, in the
# release's check.
stage "Windows suite under Wine" windows scripts/test_windows.sh
# The release, made once in dist/ and checked there: the .deb (with lintian),
# the .zip, the installer under Wine, the page file in Chromium; needs root
# for dpkg -i.
stage "Release and its check" package release_stage
stage "Sanitizer suite" sanitizers scripts/test_sanitizers.sh
stage "Fuzz smoke run" fuzz scripts/fuzz.sh --runs "${FUZZ_SMOKE_RUNS:-20000}"
# The WebAssembly build under Node and the web page in headless Chromium,
# both held byte for byte to the native Release build (build/native).
stage "Web page" web scripts/test_web.sh

echo
printf '%-28s %-7s %7s %7s %8s %7s\n' stage result passed failed skipped time
printf '%s\n' "${rows[@]}"
printf '%-28s %-7s %7d %7d %8d %7s\n' all "" "$total_passed" "$total_failed" "$total_skipped" \
  "$(minutes $((SECONDS - started)))"
# The skipped tests of every stage, counted by their reasons.
by_reason=$(cat "$logs"/*.log | sed -n 's/^skipped: .* -- //p' | sort | uniq -c | sort -rn)
if [ -n "$by_reason" ]; then
  echo "Skipped, by reason (each test is listed with its reason in its stage's log):"
  echo "$by_reason"
fi
echo "Logs: $logs/"
echo "$total_passed passed, $total_failed failed"
exit "$any_failed"
