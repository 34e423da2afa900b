#!/usr/bin/env bash
# Each font name the pages and controls use resolves, through the alias file shipped beside
# nelvo, to the installed face meant for it, never to the serif or symbol fallback.
#   usage: font_aliases_test.sh ALIAS_FILE
set -euo pipefail
export FONTCONFIG_FILE=$1
[ -f "$FONTCONFIG_FILE" ] || { echo "FAIL: no alias file at $FONTCONFIG_FILE"; exit 1; }
failures=0
while IFS='|' read -r name face; do
  got=$(fc-match -f '%{family[0]}' "$name")
  if [ "$got" != "$face" ]; then
    echo "FAIL: $name -> $got, expected $face"
    failures=$((failures + 1))
  fi
done <<'TABLE'
Arial|Liberation Sans
Arial Unicode MS|Liberation Sans
Tahoma|Liberation Sans
Calibri|Liberation Sans
Times New Roman|Liberation Serif
Century|Liberation Serif
Courier New|Liberation Mono
MS Gothic|Noto Sans Mono CJK JP
ＭＳ ゴシック|Noto Sans Mono CJK JP
ＭＳ Ｐゴシック|Noto Sans CJK JP
MS UI Gothic|Noto Sans CJK JP
MS Mincho|Noto Serif CJK JP
ＭＳ 明朝|Noto Serif CJK JP
TABLE
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "font aliases: all names resolved"
