#!/usr/bin/env bash
# Builds the web page with both converters into build/web/, a folder of
# static files (index.html, its scripts with the WebAssembly build of
# mark2code and code2mark, the sample book) that works opened from the
# folder and served by any static web server. Installs what it needs:
# Emscripten, Node.js and the page's npm packages as pinned in
# web/package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake ninja-build emscripten
scripts/install_web_packages.sh

# Debian's emcc runs its JavaScript optimiser with Node.js, which finds
# Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAILLETEXT_TESTS=OFF > /dev/null
cmake --build build/web-wasm --target brailletext_web
rm -rf build/web
node web/bundle.mjs build/web-wasm/web/brailletext_web.js build/web
