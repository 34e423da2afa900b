#!/usr/bin/env bash
# `scripts/fuzz` builds with as many jobs as the machine has cores, or as many as
# CMAKE_BUILD_PARALLEL_LEVEL asks; a value that is no number of jobs is told before anything is
# installed or built.
#   usage: fuzz_jobs_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# A checkout of the fuzz script whose packages, configuration and target are stand-ins, and a
# cmake on PATH that records how it was asked to build.
checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$checkout/build/fuzz/fuzz" "$work/bin"
cp "$here/scripts/fuzz" "$here/scripts/jobs.sh" "$checkout/scripts/"
echo "touch '$work/deps-ran'" >"$checkout/scripts/deps"
echo "exit 0" >"$checkout/scripts/configure"
printf '#!/bin/sh\nexit 0\n' >"$checkout/build/fuzz/fuzz/stand_in_fuzz"
printf '#!/bin/sh\necho "$*" >>"%s/cmake-args"\n' "$work" >"$work/bin/cmake"
chmod +x "$checkout/build/fuzz/fuzz/stand_in_fuzz" "$work/bin/cmake"

# Each case: the variable's value ("-" for unset), the jobs asked of the build ("" for a refusal).
cores=$(nproc)
while IFS='|' read -r level jobs; do
  rm -f "$work/cmake-args" "$work/deps-ran"
  settings=(PATH="$work/bin:$PATH")
  [ "$level" = - ] || settings+=(CMAKE_BUILD_PARALLEL_LEVEL="$level")
  status=0
  env -u CMAKE_BUILD_PARALLEL_LEVEL "${settings[@]}" bash "$checkout/scripts/fuzz" stand_in_fuzz 1 \
    >"$work/out" 2>&1 || status=$?
  if [ -n "$jobs" ]; then
    [ "$status" -eq 0 ] || fail "with \"$level\" the fuzz run ended with status $status: $(cat "$work/out")"
    [ "$(cat "$work/cmake-args" 2>/dev/null)" = "--build --preset fuzz -j $jobs" ] ||
      fail "with \"$level\" the build was asked: $(cat "$work/cmake-args" 2>/dev/null)"
  else
    [ "$status" -eq 1 ] || fail "with \"$level\" the fuzz run ended with status $status: $(cat "$work/out")"
    [ "$(cat "$work/out")" = "fuzz: CMAKE_BUILD_PARALLEL_LEVEL is \"$level\", which is no number of build jobs (1 to 9999)" ] ||
      fail "with \"$level\" the fuzz run said: $(cat "$work/out")"
    [ ! -e "$work/deps-ran" ] && [ ! -e "$work/cmake-args" ] ||
      fail "with \"$level\" the fuzz run went on to the packages or the build"
  fi
done <<CASES
-|$cores
|$cores
3|3
0|
x|
-j4|
CASES

checks_end fuzz_jobs
