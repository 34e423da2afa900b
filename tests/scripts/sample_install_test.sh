#!/usr/bin/env bash
# A second build of the sample installation replaces the dictionary files when the source
# changed and keeps everything the user made: a search history line, a registered pair in the
# user dictionary files and the catalogue, a word list, an edited phrasebook.
#   usage: sample_install_test.sh MKDICT
set -euo pipefail
mkdict=$1
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/sample_install"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
install="$work/install"
source "$(dirname "$0")/checks.sh"

printf '[level 0]\nмама\n' >"$work/source.txt"
bash "$script" --no-sounds "$mkdict" "$work/source.txt" "$install" >/dev/null
[ -f "$install/voice/d53_0rr.mp3" ] || fail "the first run built no installation"
cp "$install/voice/d53_0rr.mp3" "$work/d53_before"

# What a session of nelvo leaves behind.
printf '\xef\xbb\xbfкнига\r\n' >"$install/historyr"
printf '\x00\x00\x00\x01pair' >"$install/voice/du1_0rr.mp3"
printf '\xef\xbb\xbfmine\r\n' >"$install/voice/dc_0rrr.mp3"
printf '\xef\xbb\xbf  1 0 20240105093000 MKDICT\r\n' >"$install/voice/dc_1rrr.mp3"
printf 'edited\r\n' >"$install/voice/lv_mast.mp3"
printf 'list\r\n' >"$install/voice/uwl001.mp3"
user_files=(historyr voice/du1_0rr.mp3 voice/dc_0rrr.mp3 voice/dc_1rrr.mp3 voice/lv_mast.mp3 voice/uwl001.mp3)
mkdir -p "$work/kept"
for f in "${user_files[@]}"; do cp "$install/$f" "$work/kept/${f//\//_}"; done

check_user_files() {
  for f in "${user_files[@]}"; do
    cmp -s "$install/$f" "$work/kept/${f//\//_}" || fail "$1: $f was not kept"
  done
}

# Unchanged source: nothing is rebuilt.
out=$(bash "$script" --no-sounds "$mkdict" "$work/source.txt" "$install")
case "$out" in *"up to date"*) ;; *) fail "an unchanged source was rebuilt: $out" ;; esac
check_user_files "unchanged source"

# A changed source rebuilds the dictionary files.
rm "$install/voice/du1_1rr.mp3"
printf '[level 0]\nмама\n[d53 prefixes]\n1 120 3400\n' >"$work/source.txt"
bash "$script" --no-sounds "$mkdict" "$work/source.txt" "$install" >/dev/null
cmp -s "$install/voice/d53_0rr.mp3" "$work/d53_before" && fail "the changed source's d53_0 was not written"
check_user_files "changed source"
# A user file the user removed is made again, reset.
[ -f "$install/voice/du1_1rr.mp3" ] || fail "a missing user file was not made"
[ -e "$install.new" ] && fail "the build folder was left behind"

# A source mkdict refuses leaves the installation as it was.
printf '[level 9]\nмама\n' >"$work/source.txt"
if bash "$script" --no-sounds "$mkdict" "$work/source.txt" "$install" >/dev/null 2>&1; then
  fail "a broken source was reported as built"
fi
check_user_files "broken source"
[ -f "$install/voice/d53_0rr.mp3" ] || fail "a broken source removed the dictionary"

checks_end "sample_install"
