#!/usr/bin/env bash
# `scripts/run` builds with as many jobs as the machine has cores, or as many as
# CMAKE_BUILD_PARALLEL_LEVEL asks; a value that is no number of jobs is told before anything is
# installed or built.
#   usage: run_jobs_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# A checkout of the run script whose packages, sample and nelvo are stand-ins, and a cmake on PATH
# that records how it was asked to build.
checkout="$work/checkout"
run_checkout "$checkout"
mkdir -p "$checkout/build/default/src" "$work/bin"
echo "touch '$work/deps-ran'" >"$checkout/scripts/deps"
echo "exit 0" >"$checkout/scripts/sample_install"
touch "$checkout/build/default/build.ninja"
printf '#!/bin/sh\nexit 0\n' >"$checkout/build/default/src/nelvo"
printf '#!/bin/sh\necho "$*" >>"%s/cmake-args"\n' "$work" >"$work/bin/cmake"
chmod +x "$checkout/build/default/src/nelvo" "$work/bin/cmake"

# Each case: the variable's value ("-" for unset), the jobs asked of the build ("" for a refusal).
cores=$(nproc)
while IFS='|' read -r level jobs; do
  rm -f "$work/cmake-args" "$work/deps-ran"
  # A display named and a platform chosen: the run goes on to the build without asking a server.
  settings=(DISPLAY=:987 QT_QPA_PLATFORM=offscreen PATH="$work/bin:$PATH")
  [ "$level" = - ] || settings+=(CMAKE_BUILD_PARALLEL_LEVEL="$level")
  status=0
  env -u CMAKE_BUILD_PARALLEL_LEVEL "${settings[@]}" bash "$checkout/scripts/run" >"$work/out" 2>&1 ||
    status=$?
  if [ -n "$jobs" ]; then
    [ "$status" -eq 0 ] || fail "with \"$level\" the run ended with status $status: $(cat "$work/out")"
    [ "$(cat "$work/cmake-args" 2>/dev/null)" = "--build --preset default -j $jobs --target programs" ] ||
      fail "with \"$level\" the build was asked: $(cat "$work/cmake-args" 2>/dev/null)"
  else
    [ "$status" -eq 1 ] || fail "with \"$level\" the run ended with status $status: $(cat "$work/out")"
    [ "$(cat "$work/out")" = "run: CMAKE_BUILD_PARALLEL_LEVEL is \"$level\", which is no number of build jobs (1 to 9999)" ] ||
      fail "with \"$level\" the run said: $(cat "$work/out")"
    [ ! -e "$work/deps-ran" ] && [ ! -e "$work/cmake-args" ] ||
      fail "with \"$level\" the run went on to the packages or the build"
  fi
done <<CASES
-|$cores
|$cores
3|3
1|1
0|
x|
-j4|
2 3|
CASES

checks_end run_jobs
