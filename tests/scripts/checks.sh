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
# Makes at $1 a checkout holding the run script and what it sources, with a build folder; $here
# names the repository.
run_checkout() {
  mkdir -p "$1/scripts" "$1/build"
  cp "$here/scripts/run" "$here/scripts/folder_lock.sh" "$here/scripts/jobs.sh" "$1/scripts/"
}
