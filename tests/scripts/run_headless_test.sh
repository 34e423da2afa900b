#!/usr/bin/env bash
# A fresh machine without a display: `scripts/run` installs the packages before it tells the user
# to run it under a virtual display, so the command it prints is there to run. On a machine with
# xvfb-run already installed nothing changes. The command is this run, by the script's full path,
# with its arguments, also where DISPLAY names a display that cannot be reached, whose server
# refuses its clients (told with the server's reason) or never answers (told after a few seconds):
# nelvo would name only itself, which then runs without the sample's settings.
#   usage: run_headless_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
servers=()
trap 'kill -KILL "${servers[@]}" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# A checkout of the run script; its package step "installs" a stand-in xvfb-run.
checkout="$work/checkout"
run_checkout "$checkout"
# It removes what is there first: written through a link to the machine's own, it would replace it.
cat >"$checkout/scripts/deps" <<DEPS
rm -f "$work/bin/xvfb-run"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xvfb-run"
chmod +x "$work/bin/xvfb-run"
DEPS

# Every command of this machine but xvfb-run, each found where PATH would find it first. Found by
# the shell alone and linked by one ln: a program started per command takes minutes on a busy
# machine.
mkdir -p "$work/bin"
declare -A found=()
tools=()
for dir in /usr/local/bin /usr/bin /bin; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    # An empty folder's pattern stays as it is.
    [ -e "$tool" ] || [ -L "$tool" ] || continue
    [ "$name" != xvfb-run ] && [ -z "${found[$name]+x}" ] || continue
    found[$name]=1
    tools+=("$tool")
  done
done
ln -s -t "$work/bin" -- "${tools[@]}"
fresh_path="$work/bin"
PATH="$fresh_path" command -v xvfb-run >/dev/null && fail "xvfb-run is found before the packages are installed"

# The advice names the script by its full path, which holds from any folder the user is in.
run_advice="xvfb-run -a -s '-screen 0 1280x800x24' bash $checkout/scripts/run"
status=0
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$fresh_path" bash "$checkout/scripts/run") >"$work/out" 2>&1 ||
  status=$?
[ "$status" -eq 1 ] || fail "a run without a display ended with status $status: $(cat "$work/out")"
advice=$(grep -o "xvfb-run -a .*" "$work/out" || true)
[ -n "$advice" ] || fail "no advice to run under a virtual display: $(cat "$work/out")"
[ "$advice" = "$run_advice" ] || fail "the advice is not one command line that runs from anywhere: $advice"
PATH="$fresh_path" command -v xvfb-run >/dev/null ||
  fail "the advice names xvfb-run, which is still not installed when it is printed"

# Starts Xvfb with the arguments given; `started` is its display (":N") once it takes
# connections, its pid the last of the servers the test ends.
xvfb_start() {
  local number="$work/number-${#servers[@]}"
  : >"$number"
  Xvfb -displayfd 3 -screen 0 640x480x24 "$@" 3>"$number" >/dev/null 2>&1 &
  servers+=($!)
  # Its end at the test's is no news.
  disown
  for _ in $(seq 1200); do
    [ -s "$number" ] && break
    sleep 0.1
  done
  started=":$(head -n 1 "$number")"
}
# One that lets in no client without its key (none given), and one that takes connections, on its
# socket and by TCP, and never answers: stopped.
xauth -q -f "$work/server-keys" add :0 . "$(mcookie)" 2>/dev/null
xvfb_start -nolisten tcp -auth "$work/server-keys"
refusing=$started
xvfb_start -listen tcp
silent=$started
kill -STOP "${servers[-1]}"

# Each case: the display named ("" for none), what the run says of it up to the command it
# advises, then the advice's arguments.
arguments=(--maintenance "it's a title" "")
quoted="--maintenance 'it'\\''s a title' ''"
[ ! -e /tmp/.X11-unix/X987 ] || fail "a server listens on the display that stands for none"
while IFS='|' read -r display told; do
  status=0
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$fresh_path" \
      timeout 120 bash "$checkout/scripts/run" "${arguments[@]}" >"$work/out" 2>&1 || status=$?
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" XAUTHORITY="$work/no-keys" PATH="$fresh_path" \
      timeout 120 bash "$checkout/scripts/run" "${arguments[@]}" >"$work/out" 2>&1 || status=$?
  fi
  [ "$status" -eq 1 ] || fail "a run with DISPLAY \"$display\" ended with status $status: $(cat "$work/out")"
  expected="$told  $run_advice $quoted"
  [ "$(cat "$work/out")" = "$expected" ] ||
    fail "a run with DISPLAY \"$display\" said: $(cat "$work/out")"
done <<CASES
|No display. Run it under a virtual one:
:987|The display ":987" named by DISPLAY cannot be reached. Run it under a virtual one:
$refusing|The X server of the display "$refusing" named by DISPLAY refuses nelvo ("Authorization required, but no authorization protocol specified"). Name the display's key in XAUTHORITY, or run it under a virtual one:
$silent|The X server of the display "$silent" named by DISPLAY did not answer within 5 seconds. Run it under a virtual one:
127.0.0.1$silent|The X server of the display "127.0.0.1$silent" named by DISPLAY did not answer within 5 seconds. Run it under a virtual one:
CASES

checks_end run_headless
