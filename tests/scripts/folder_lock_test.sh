#!/usr/bin/env bash
# Runs that take turns tell why they stop. A second `scripts/run` of one checkout says at once
# that it waits for the other run, and goes on when that one lets go; a first one says nothing of
# waiting. Where the file system refuses the lock (NFS: flock ends with "Bad file descriptor",
# status 65, as a stand-in flock does here), `scripts/run` and `scripts/sample_install` end with
# status 1 and a message naming the folder and what to do, before doing anything else.
#   usage: folder_lock_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# A checkout of the run script alone: its package step stands for everything after the lock.
checkout="$work/checkout"
run_checkout "$checkout"
printf 'echo "past the lock"\nexit 3\n' >"$checkout/scripts/deps"
waiting="run: waiting for another run of this checkout"

# Waits up to 30 s for FILE to hold TEXT.
wait_for() {
  for _ in $(seq 300); do
    grep -qF -- "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}

# A first run: nothing held, no word of waiting.
status=0
DISPLAY=:0 bash "$checkout/scripts/run" >"$work/first" 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "a first run ended with status $status: $(cat "$work/first")"
grep -qF "$waiting" "$work/first" && fail "a first run said it waits: $(cat "$work/first")"

# A second run while another holds the checkout's lock.
exec {held}<"$checkout/build"
flock "$held"
DISPLAY=:0 bash "$checkout/scripts/run" {held}<&- >"$work/second" 2>&1 &
second=$!
pids+=("$second")
wait_for "$work/second" "$waiting" || fail "a waiting run said nothing: $(cat "$work/second")"
sleep 0.5
grep -qF "past the lock" "$work/second" && fail "a second run went past the held lock: $(cat "$work/second")"
flock -u "$held"
exec {held}<&-
status=0
wait "$second" || status=$?
[ "$status" -eq 3 ] || fail "the second run ended with status $status once let go: $(cat "$work/second")"

# A file system that refuses locks, as flock meets it on NFS.
mkdir -p "$work/nfs"
cat >"$work/nfs/flock" <<'FLOCK'
#!/bin/sh
for fd; do :; done
echo "flock: $fd: Bad file descriptor" >&2
exit 65
FLOCK
chmod +x "$work/nfs/flock"
refused() {
  local name=$1 out=$2 folder=$3 advice=$4 status=$5
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1, where locks are refused"
  grep -qF "cannot lock $folder, as runs at once must take turns: its file system refuses locks" "$out" ||
    fail "$name: no message naming $folder: $(cat "$out")"
  grep -qF "$advice" "$out" || fail "$name: no advice \"$advice\": $(cat "$out")"
  grep -qF "past the lock" "$out" && fail "$name: went on without the lock"
  return 0
}
status=0
PATH="$work/nfs:$PATH" DISPLAY=:0 bash "$checkout/scripts/run" >"$work/run-nfs" 2>&1 || status=$?
refused run "$work/run-nfs" "$checkout/build" "Use a checkout on a local disk." "$status"
status=0
XDG_CONFIG_HOME="$work/config" PATH="$work/nfs:$PATH" \
  bash "$here/scripts/sample_install" --no-sounds /bin/false /dev/null "$work/install" >"$work/sample-nfs" 2>&1 ||
  status=$?
refused sample_install "$work/sample-nfs" "$work/config/Orvandelle" \
  "Set XDG_CONFIG_HOME to a folder on a local disk." "$status"
[ -e "$work/config/Orvandelle/Brenvik.ini" ] && fail "sample_install wrote the settings without the lock"
[ -e "$work/install" ] && fail "sample_install made the installation without the lock"

checks_end folder_lock_test
