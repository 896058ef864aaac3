# Counted checks for the test scripts (sourced): each check prints "ok: WHAT"
# or "FAILED: WHAT" and the end of what its command said, and checks_summary
# prints "NAME: N passed, M failed" and fails when any check failed.
checks_passed=0
checks_failed=0
checks_log=$(mktemp)
trap 'rm -f "$checks_log"' EXIT

check() {  # WHAT COMMAND...
  local what=$1
  shift
  if "$@" > "$checks_log" 2>&1; then
    echo "ok: $what"
    checks_passed=$((checks_passed + 1))
  else
    echo "FAILED: $what"
    tail -n 20 "$checks_log" | sed 's/^/    /'
    checks_failed=$((checks_failed + 1))
  fi
}

checks_summary() {  # NAME
  echo "$1: $checks_passed passed, $checks_failed failed"
  [ "$checks_failed" -eq 0 ]
}
