#!/usr/bin/env bash
# The web page's tests: builds the page (scripts/build_web.sh) and the
# native Release build to hold it to (build/native, scripts/build_native.sh),
# then holds the WebAssembly build under Node to the native build on the one
# list of cases (scripts/compare_builds.cjs, through scripts/web_program.cjs),
# with its files handed over whole and in slices of 1, 7 and 4096 bytes;
# runs the module's own checks under Node (web/test/node_compare.cjs) and the
# page itself in headless Chromium opened from its folder. Every check prints
# "ok: ..." or "FAILED: ..."; the screenshots of the page's views go to
# build/web-test/. Installs what it needs (Emscripten, Chromium, the npm
# packages of web/package-lock.json) when the machine lacks it.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=scripts/checks.sh
source scripts/checks.sh

# The reader of the case tables is the test build's (build/test, which the
# test command's first stage builds).
cases_tool() {
  scripts/install_deps.sh libgtest-dev googletest &&
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null &&
    cmake --build build/test --target case_table_json
}

check "the packages the web tests need are installed" scripts/install_deps.sh cmake ninja-build chromium
check "the web page builds into build/web (scripts/build_web.sh)" scripts/build_web.sh
check "the native build to compare with builds (build/native)" scripts/build_native.sh
check "the reader of the case tables builds (build/test)" cases_tool

status=0
if [ "$checks_failed" -eq 0 ]; then
  module=$root/build/web-wasm/web/brailletext_web.js
  compare() {  # WHAT, then options of compare_builds.cjs
    echo "== The WebAssembly build against the native build: $1"
    shift
    node scripts/compare_builds.cjs --reference "$root/build/native/{program}/{program}" \
      --files-only --cases-tool "$root/build/test/tests/case_table_json" --work build/web-test/comparison "$@" ||
      status=1
  }
  compare "every case" --program "node $root/scripts/web_program.cjs $module {program}"
  for slice_bytes in 1 7 4096; do
    # Slices that end anywhere: inside a line, a CR LF pair, a tag, the
    # first block the programs screen.
    compare "every shaped file read $slice_bytes bytes at a time" --group shaped \
      --program "node $root/scripts/web_program.cjs --slice-bytes $slice_bytes $module {program}"
  done
  export NATIVE_BUILD=build/native
  node web/test/node_compare.cjs "$module" || status=1
  node web/test/page_test.cjs || status=1
fi
checks_summary "Web page builds" || status=1
exit "$status"
