#!/usr/bin/env bash
# `scripts/test` builds with as many jobs as the machine has cores, or as many as
# CMAKE_BUILD_PARALLEL_LEVEL asks, and runs the tests with as many as CTEST_PARALLEL_LEVEL asks,
# else as many as the build; a value that is no number of jobs is told before anything is
# installed or built.
#   usage: test_jobs_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# A checkout of the test script whose packages and configuration are stand-ins, and a cmake and a
# ctest on PATH that record how they were asked to run.
checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$work/bin"
cp "$here/scripts/test" "$here/scripts/jobs.sh" "$checkout/scripts/"
echo "touch '$work/deps-ran'" >"$checkout/scripts/deps"
echo "exit 0" >"$checkout/scripts/configure"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/args"\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# Each case: the two variables' values ("-" for unset), the jobs asked of the builds and of the
# tests, or, for a refusal, the variable and kind told.
cores=$(nproc)
while IFS='|' read -r build_level test_level build_jobs test_jobs; do
  rm -f "$work/args" "$work/deps-ran"
  settings=(PATH="$work/bin:$PATH")
  [ "$build_level" = - ] || settings+=(CMAKE_BUILD_PARALLEL_LEVEL="$build_level")
  [ "$test_level" = - ] || settings+=(CTEST_PARALLEL_LEVEL="$test_level")
  case_name="CMAKE_BUILD_PARALLEL_LEVEL \"$build_level\", CTEST_PARALLEL_LEVEL \"$test_level\""
  status=0
  env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL "${settings[@]}" bash "$checkout/scripts/test" \
    >"$work/out" 2>&1 || status=$?
  if [ -n "$test_jobs" ]; then
    [ "$status" -eq 0 ] || fail "with $case_name the tests ended with status $status: $(cat "$work/out")"
    expected="cmake --build --preset default -j $build_jobs
ctest --preset default -j $test_jobs
cmake --build --preset asan -j $build_jobs
ctest --preset asan -j $test_jobs"
    [ "$(cat "$work/args" 2>/dev/null)" = "$expected" ] ||
      fail "with $case_name the builds and tests were asked: $(cat "$work/args" 2>/dev/null)"
  else
    # The refused variable and the kind of its jobs.
    read -r variable kind <<<"$build_jobs"
    value=$([ "$variable" = CTEST_PARALLEL_LEVEL ] && echo "$test_level" || echo "$build_level")
    [ "$status" -eq 1 ] || fail "with $case_name the tests ended with status $status: $(cat "$work/out")"
    [ "$(cat "$work/out")" = "test: $variable is \"$value\", which is no number of $kind jobs (1 to 9999)" ] ||
      fail "with $case_name the tests said: $(cat "$work/out")"
    [ ! -e "$work/deps-ran" ] && [ ! -e "$work/args" ] ||
      fail "with $case_name the tests went on to the packages or the build"
  fi
done <<CASES
-|-|$cores|$cores
||$cores|$cores
3|-|3|3
-|2|$cores|2
3|5|3|5
1|1|1|1
x|-|CMAKE_BUILD_PARALLEL_LEVEL build|
0|2|CMAKE_BUILD_PARALLEL_LEVEL build|
-|-j4|CTEST_PARALLEL_LEVEL test|
3|2 3|CTEST_PARALLEL_LEVEL test|
CASES

checks_end test_jobs
