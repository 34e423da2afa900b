# What the script tests share: `fail` says a check failed and counts it; `checks_end NAME` ends
# the test, with status 1 when any check failed.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
checks_end() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
  fi
  echo "$1: all checks passed"
}
