#!/usr/bin/env bash
# `scripts/run` and `scripts/fuzz` build with as many jobs as the machine has cores, or as many as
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
# A display named and a platform chosen: the run goes on to the build without asking a server.
jobs_settings=(DISPLAY=:987 QT_QPA_PLATFORM=offscreen)
build_jobs_checked run "--build --preset default -j JOBS --target programs" "$checkout/scripts/run" <<CASES
-|$cores
|$cores
3|3
1|1
0|
x|
-j4|
2 3|
CASES

# `scripts/fuzz` the same, in a checkout whose packages, configuration and target are stand-ins.
fuzz_checkout="$work/fuzz-checkout"
mkdir -p "$fuzz_checkout/scripts" "$fuzz_checkout/build/fuzz/fuzz"
cp "$here/scripts/fuzz" "$here/scripts/jobs.sh" "$fuzz_checkout/scripts/"
echo "touch '$work/deps-ran'" >"$fuzz_checkout/scripts/deps"
echo "exit 0" >"$fuzz_checkout/scripts/configure"
printf '#!/bin/sh\nexit 0\n' >"$fuzz_checkout/build/fuzz/fuzz/stand_in_fuzz"
chmod +x "$fuzz_checkout/build/fuzz/fuzz/stand_in_fuzz"
jobs_settings=()
build_jobs_checked fuzz "--build --preset fuzz -j JOBS" "$fuzz_checkout/scripts/fuzz" stand_in_fuzz 1 <<CASES
-|$cores
|$cores
3|3
0|
x|
-j4|
CASES

checks_end run_jobs
