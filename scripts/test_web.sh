#!/usr/bin/env bash
# The web page's tests: builds the page (scripts/build_web.sh) and a native
# Release build to hold it to, then runs the WebAssembly build under Node
# over the tables of cases, the sample and the shaped files, and the page
# itself in headless Chromium opened from its folder. Every check prints
# "ok: ..." or "FAILED: ..."; the screenshots of the page's views go to
# build/web-test/. Installs what it needs (Emscripten, Chromium, the npm
# packages of web/package-lock.json) when the machine lacks it.
set -uo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/checks.sh
source scripts/checks.sh

native_build() {
  cmake -S . -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF &&
    cmake --build build/web-native --target mark2code code2mark
}

check "the packages the web tests need are installed" scripts/install_deps.sh cmake ninja-build chromium
check "the web page builds into build/web (scripts/build_web.sh)" scripts/build_web.sh
check "the native build to compare with builds (build/web-native)" native_build

status=0
if [ "$checks_failed" -eq 0 ]; then
  export NATIVE_BUILD=build/web-native
  node web/test/node_compare.cjs build/web-wasm/web/brailletext_web.js || status=1
  node web/test/page_test.cjs || status=1
fi
checks_summary "Web page builds" || status=1
exit "$status"
