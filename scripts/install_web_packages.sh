#!/usr/bin/env bash
# Installs Node.js (when the machine lacks it) and the web page's npm
# packages as pinned in web/package-lock.json, again only when the lock file
# changed.
set -euo pipefail
cd "$(dirname "$0")/.."

# Node.js may come from elsewhere than Debian (then with its own npm).
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
  scripts/install_deps.sh nodejs npm
fi
if ! cmp -s web/package-lock.json web/node_modules/.installed-lock.json; then
  (cd web && npm ci --ignore-scripts --no-audit --no-fund)
  cp web/package-lock.json web/node_modules/.installed-lock.json
fi
