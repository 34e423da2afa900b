#!/usr/bin/env bash
# Every relative link of the pages a user reads leads to a file that exists and, where it names a
# #fragment of a Markdown page, to a heading of that page, under the anchors a Markdown renderer
# gives headings: lower-case, punctuation dropped, letters of any script kept, each space a "-", a
# repeated anchor followed by -1, -2, ...
#   usage: doc_links_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"
# The letter classes and the lower-casing below are those of Unicode, whatever locale ctest has.
export LC_ALL=C.UTF-8

# Whether a line opens or closes a fenced code block, whose lines are neither headings nor links.
fence=""
in_fence() {
  if [[ $1 =~ ^\ {0,3}(\`{3,}|~{3,}) ]]; then
    local mark=${BASH_REMATCH[1]}
    if [ -z "$fence" ]; then
      fence=${mark:0:1}
    elif [ "${mark:0:1}" = "$fence" ]; then
      fence=""
    fi
    return 0
  fi
  [ -n "$fence" ]
}

# A link's text and what follows it; a link's target (with an optional title) and what follows it;
# a code span and what stands around it.
heading_link='^(.*)\[([^]]*)\]\([^)]*\)(.*)$'
link='\]\(([^)[:space:]]*)([[:space:]]+"[^"]*")?\)(.*)$'
code_span='^([^`]*)`[^`]*`(.*)$'

# Prints the anchors of the headings of a Markdown file, one a line.
anchors() {
  local line text slug base c i
  local -A taken=()
  fence=""
  while IFS= read -r line || [ -n "$line" ]; do
    in_fence "$line" && continue
    [[ $line =~ ^\ {0,3}#{1,6}([[:space:]]+(.*))?$ ]] || continue
    text=${BASH_REMATCH[2]}
    # A closing run of "#" is no part of the heading.
    [[ $text =~ ^(.*[^[:space:]])?[[:space:]]+#+[[:space:]]*$ ]] && text=${BASH_REMATCH[1]}
    [[ $text =~ ^#+[[:space:]]*$ ]] && text=""
    # A link in a heading shows its text only.
    while [[ $text =~ $heading_link ]]; do
      text="${BASH_REMATCH[1]}${BASH_REMATCH[2]}${BASH_REMATCH[3]}"
    done
    text=${text,,}
    text=${text#"${text%%[![:space:]]*}"}
    text=${text%"${text##*[![:space:]]}"}
    slug=""
    for ((i = 0; i < ${#text}; i++)); do
      c=${text:i:1}
      if [[ $c == [[:alnum:]_-] ]]; then
        slug+=$c
      elif [ "$c" = " " ]; then
        slug+=-
      fi
    done
    base=$slug
    i=0
    while [ -n "${taken[$slug]+x}" ]; do
      i=$((i + 1))
      slug="$base-$i"
    done
    taken[$slug]=1
    echo "$slug"
  done <"$1"
}

# Prints each link of the Markdown file $1 that leads nowhere, as "file:line: target: why".
declare -A anchors_of=()
broken_links() {
  local page=$1 line number=0 rest target path fragment file
  local -a targets
  fence=""
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    in_fence "$line" && continue
    # Code spans show their text as it stands: "[a](b)" inside one is no link.
    rest=$line
    while [[ $rest =~ $code_span ]]; do
      rest="${BASH_REMATCH[1]}${BASH_REMATCH[2]}"
    done
    targets=()
    while [[ $rest =~ $link ]]; do
      targets+=("${BASH_REMATCH[1]}")
      rest=${BASH_REMATCH[3]}
    done
    for target in "${targets[@]}"; do
      [[ $target =~ ^[A-Za-z][A-Za-z0-9+.-]*: ]] && continue
      path=${target%%#*}
      fragment=""
      [ "$path" = "$target" ] || fragment=${target#*#}
      if [ -z "$path" ]; then
        file=$page
      else
        file="$(dirname "$page")/$path"
      fi
      if [ ! -e "$file" ]; then
        echo "${page#"$root"/}:$number: $target: no such file"
        continue
      fi
      [ -n "$fragment" ] && [[ $file == *.md ]] || continue
      file=$(realpath "$file")
      [ -n "${anchors_of[$file]+x}" ] || anchors_of[$file]=$(anchors "$file")
      grep -qxF -- "$fragment" <<<"${anchors_of[$file]}" ||
        echo "${page#"$root"/}:$number: $target: no such heading"
    done
  done <"$page"
}

# The checker on pages made for it: each link and heading case, and what it must say.
root="$work/pages"
mkdir -p "$root/docs"
cat >"$root/README.md" <<'PAGE'
# Top

## Updates: what a release is
## Интерфейс и языки
## 変化形 (word forms)
## `update` — the updater
## Twice
## Twice
### Twice-1
## See [the docs](docs/a.md) ##

[a](#updates-what-a-release-is) [b](#интерфейс-и-языки) [c](#変化形-word-forms)
[d](#update--the-updater) [e](#twice-1) [f](#twice-2) [g](#twice-1-1) [h](#see-the-docs)
[i](docs/a.md#benchmarks) [j](docs/missing.md) [k](#Twice) [l](https://example.org/#none)
[m](docs/a.md "a title") `[n](docs/missing.md)` [o](docs/a.md#in-code)
```sh
[p](docs/missing.md)
## Not a heading
```
[q](#not-a-heading) [r](docs/)
PAGE
cat >"$root/docs/a.md" <<'PAGE'
# A page
```
# In code
```
PAGE
expected="README.md:13: #twice-2: no such heading
README.md:14: docs/a.md#benchmarks: no such heading
README.md:14: docs/missing.md: no such file
README.md:14: #Twice: no such heading
README.md:15: docs/a.md#in-code: no such heading
README.md:20: #not-a-heading: no such heading"
got=$(broken_links "$root/README.md")
[ "$got" = "$expected" ] || fail "on the made pages the checker said:
$got
where it should say:
$expected"

# The user's pages.
root=$here
pages=("$root/README.md" "$root"/docs/*.md "$root/bench/README.md" "$root/update/README.md"
  "$root/tools/mkdict/README.md")
for page in "${pages[@]}"; do
  [ -f "$page" ] || fail "no page ${page#"$root"/}"
done
got=$(for page in "${pages[@]}"; do broken_links "$page"; done)
[ -z "$got" ] || fail "links that lead nowhere:
$got"

checks_end doc_links
