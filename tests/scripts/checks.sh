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
# Runs `bash $3 $4...` in $work (with the stand-in tools on $work/bin) once for each case read
# from the input: the value of CMAKE_BUILD_PARALLEL_LEVEL ("-" for unset) and the jobs the build
# is asked for ("" for a refusal). The build must be asked "$2" with JOBS standing for the jobs; a
# refusal is told as "$1: ..." before the packages ($work/deps-ran) or the build. Further settings
# may stand in the array `jobs_settings`.
build_jobs_checked() {
  local said=$1 asked=$2 script=$3
  shift 3
  local level jobs status settings
  while IFS='|' read -r level jobs; do
    rm -f "$work/cmake-args" "$work/deps-ran"
    settings=("${jobs_settings[@]}" PATH="$work/bin:$PATH")
    [ "$level" = - ] || settings+=(CMAKE_BUILD_PARALLEL_LEVEL="$level")
    status=0
    env -u CMAKE_BUILD_PARALLEL_LEVEL "${settings[@]}" bash "$script" "$@" >"$work/out" 2>&1 || status=$?
    if [ -n "$jobs" ]; then
      [ "$status" -eq 0 ] || fail "$said: with \"$level\" it ended with status $status: $(cat "$work/out")"
      [ "$(cat "$work/cmake-args" 2>/dev/null)" = "${asked//JOBS/$jobs}" ] ||
        fail "$said: with \"$level\" the build was asked: $(cat "$work/cmake-args" 2>/dev/null)"
    else
      [ "$status" -eq 1 ] || fail "$said: with \"$level\" it ended with status $status: $(cat "$work/out")"
      [ "$(cat "$work/out")" = "$said: CMAKE_BUILD_PARALLEL_LEVEL is \"$level\", which is no number of build jobs (1 to 9999)" ] ||
        fail "$said: with \"$level\" it said: $(cat "$work/out")"
      [ ! -e "$work/deps-ran" ] && [ ! -e "$work/cmake-args" ] ||
        fail "$said: with \"$level\" it went on to the packages or the build"
    fi
  done
}
