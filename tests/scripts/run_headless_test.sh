#!/usr/bin/env bash
# A fresh machine without a display: `scripts/run` installs the packages before it tells the user
# to run it under a virtual display, so the command it prints is there to run. On a machine with
# xvfb-run already installed nothing changes.
#   usage: run_headless_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# A checkout of the run script; its package step "installs" a stand-in xvfb-run.
checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$checkout/build"
cp "$here/scripts/run" "$here/scripts/folder_lock.sh" "$checkout/scripts/"
cat >"$checkout/scripts/deps" <<DEPS
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xvfb-run"
chmod +x "$work/bin/xvfb-run"
DEPS

# Every command of this machine but xvfb-run.
mkdir -p "$work/bin"
for dir in /usr/local/bin /usr/bin /bin; do
  for tool in "$dir"/*; do
    name=$(basename "$tool")
    [ "$name" = xvfb-run ] || [ -e "$work/bin/$name" ] || ln -s "$tool" "$work/bin/$name"
  done
done
fresh_path="$work/bin"
PATH="$fresh_path" command -v xvfb-run >/dev/null && fail "xvfb-run is found before the packages are installed"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$fresh_path" bash "$checkout/scripts/run" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a run without a display ended with status $status: $(cat "$work/out")"
advice=$(grep -o "xvfb-run -a .*" "$work/out" || true)
[ -n "$advice" ] || fail "no advice to run under a virtual display: $(cat "$work/out")"
[ "$advice" = "xvfb-run -a -s '-screen 0 1280x800x24' bash scripts/run" ] ||
  fail "the advice is not one command line: $advice"
PATH="$fresh_path" command -v xvfb-run >/dev/null ||
  fail "the advice names xvfb-run, which is still not installed when it is printed"

checks_end run_headless
