#!/usr/bin/env bash
# The sample installation holds the font alias file, so that a program placed there (a release the
# updater put in place) finds it beside itself as the build's program does: after the first build,
# after a run that finds the dictionary up to date, and after the file changed in the checkout.
#   usage: sample_install_fonts_test.sh MKDICT
set -euo pipefail
mkdict=$1
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
install="$work/install"
export XDG_CONFIG_HOME="$work/config"
source "$(dirname "$0")/checks.sh"

# A checkout of the script whose alias file can be changed.
checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$checkout/sample" "$checkout/src/platform"
cp "$here/scripts/sample_install" "$here/scripts/folder_lock.sh" "$checkout/scripts/"
cp "$here/sample/make_sounds" "$checkout/sample/"
cp "$here/CMakeLists.txt" "$checkout/"
cp "$here/src/platform/fonts.conf" "$checkout/src/platform/"
printf '[level 0]\nмама\n' >"$work/source.txt"
run() { bash "$checkout/scripts/sample_install" --no-sounds "$mkdict" "$work/source.txt" "$install" >/dev/null; }

run
cmp -s "$install/nelvo-fonts.conf" "$here/src/platform/fonts.conf" ||
  fail "the first build left no alias file as the checkout's in the installation"

# An installation built before it held the file, its dictionary up to date.
rm -f "$install/nelvo-fonts.conf"
run
cmp -s "$install/nelvo-fonts.conf" "$here/src/platform/fonts.conf" ||
  fail "a run on an up-to-date installation did not put the alias file back"

echo '<!-- changed -->' >>"$checkout/src/platform/fonts.conf"
run
cmp -s "$install/nelvo-fonts.conf" "$checkout/src/platform/fonts.conf" ||
  fail "a changed alias file did not replace the installation's"
[ ! -e "$install/nelvo-fonts.conf.part" ] || fail "a partial copy was left behind"

checks_end sample_install_fonts
