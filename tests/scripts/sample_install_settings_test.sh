#!/usr/bin/env bash
# Runs of the sample installation started together (two `scripts/run` at once) leave the
# settings as they were when they already name the installation, and when a value differs they
# change that value alone; neither run fails, also when both find the dictionary to rebuild, and
# nothing is left beside the settings.
#   usage: sample_install_settings_test.sh MKDICT
set -euo pipefail
mkdict=$1
here="$(cd "$(dirname "$0")/../.." && pwd)"
script="$here/scripts/sample_install"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
settings="$XDG_CONFIG_HOME/Orvandelle/Brenvik.ini"
install="$work/install"
source "$(dirname "$0")/checks.sh"

printf '[level 0]\nмама\n' >"$work/source.txt"
bash "$script" --no-sounds "$mkdict" "$work/source.txt" "$install" >/dev/null
release=$(sed -n 's/^set(NELVO_RELEASE "\([^"]*\)".*/\1/p' "$here/CMakeLists.txt")

# Settings as a user's nelvo leaves them, the installation named as the script names it.
cat >"$settings" <<INI
[1.0]
KeyboardPage=1

[2.0]
INSTALLDIR=$(realpath -m "$install")
VERSION=$release

[Maintenance]
MainteMode=0

[SetUp]
DisplayMode=0
FontSize=3
UserName=тест
INI
chmod 600 "$settings"
cp -p "$settings" "$work/good.ini"

# Two runs at once; each must end with status 0 and say nothing on stderr.
both() {
  local round=$1
  bash "$script" --no-sounds "$mkdict" "$work/source.txt" "$install" >/dev/null 2>"$work/err1" &
  local first=$!
  bash "$script" --no-sounds "$mkdict" "$work/source.txt" "$install" >/dev/null 2>"$work/err2" &
  local second=$!
  wait "$first" || fail "$round: the first run failed: $(cat "$work/err1")"
  wait "$second" || fail "$round: the second run failed: $(cat "$work/err2")"
  [ -s "$work/err1" ] && fail "$round: the first run said: $(cat "$work/err1")"
  [ -s "$work/err2" ] && fail "$round: the second run said: $(cat "$work/err2")"
  local left
  left=$(ls -A "$(dirname "$settings")")
  [ "$left" = "Brenvik.ini" ] || fail "$round: the settings folder holds: $left"
  cmp -s "$settings" "$work/good.ini" || fail "$round: the settings changed: $(cat "$settings")"
  [ "$(stat -c %a "$settings")" = 600 ] || fail "$round: the settings' mode became $(stat -c %a "$settings")"
}

# Values already right: the file is not even written.
inode=$(stat -c %i "$settings")
for round in $(seq 1 15); do
  both "unchanged, round $round"
done
[ "$(stat -c %i "$settings")" = "$inode" ] || fail "settings that held the values were rewritten"

# A value that differs is changed, every other line stays.
for round in $(seq 1 5); do
  sed -e 's/^VERSION=.*/VERSION=0.1/' -e 's|^INSTALLDIR=.*|INSTALLDIR=/somewhere/else|' "$work/good.ini" >"$settings"
  both "values differ, round $round"
done

# A source changed since the last build: the runs take turns in building it too.
for round in $(seq 1 3); do
  printf '[level 0]\nмама\nпапа%s\n' "$round" >"$work/source.txt"
  both "rebuilt, round $round"
  [ -f "$install/voice/d53_0rr.mp3" ] || fail "rebuilt, round $round: no dictionary"
  [ -e "$install.new" ] && fail "rebuilt, round $round: the build folder was left behind"
done

checks_end "sample_install settings"
