#!/usr/bin/env bash
# Prints one line for each skipped test in ctest's JUnit files, with the
# reason its output gives (GoogleTest's "Skipped" and the message after it):
#   skipped: TEST -- REASON
# ctest prints a test's output only when it fails, so this is where a skip
# says why in the logs.
#
#   skip_reasons.sh JUNIT_FILE...
set -euo pipefail

for file in "$@"; do
  [ -f "$file" ] || continue
  awk '
    function unescape(s) {
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
      gsub(/&apos;/, "'\''", s); gsub(/&#10;/, " ", s); gsub(/&amp;/, "\\&", s)
      return s
    }
    /<testcase / {
      name = $0
      sub(/.*<testcase name="/, "", name)
      sub(/".*/, "", name)
      # A table case names its parameter after "  # GetParam() = ".
      sub(/  # GetParam\(\) = .*/, "", name)
      skipped = 0; reading = 0; reason = ""
    }
    /<skipped/ { skipped = 1 }
    reading && /^\[  SKIPPED \]/ { reading = 0 }
    reading { reason = reason (reason == "" ? "" : " ") $0 }
    /: Skipped$/ { reading = 1 }
    /<\/testcase>/ {
      if (skipped) print "skipped: " unescape(name) " -- " (reason == "" ? "no reason given" : unescape(reason))
      skipped = 0; reading = 0
    }' "$file"
done
