#!/usr/bin/env bash
# The manual pages and help pages name what the programs offer: every option in
# `qvx --help` and in `qvx-send --help`, and every message of the message table
# with its number, its values and their factor, and in the usage of qvx-send.
# Usage: docs_follow_programs.sh SOURCE QVX [QVX_SEND MESSAGE_TABLE_LISTING]
set -euo pipefail
source=$1 qvx=$2 send=${3:-} listing=${4:-}
man=$source/resources/man help=$source/resources/help
status=0
missing() { echo "docs_follow_programs: $*" >&2; status=1; }
# In roff a "-" is written "\-".
in_man() { grep -qF -- "$(sed 's/-/\\-/g' <<<"$1")" "$2"; }

# Each list must hold something, or a changed --help would pass unchecked.
options=$("$qvx" --help | grep -oE -- '--[a-z-]+' | sort -u) || missing "qvx --help names no option"
for option in $options; do
  in_man "$option" "$man/qvx.1" || missing "qvx.1 lacks $option"
  grep -qF -- "$option" "$help/command-line.html" || missing "command-line.html lacks $option"
done

if [[ -n "$send" ]]; then
  usage=$("$send" --help)
  options=$(grep -oE -- '--[a-z-]+' <<<"$usage" | sort -u) || missing "qvx-send --help names no option"
  for option in $options; do
    in_man "$option" "$man/qvx-send.1" || missing "qvx-send.1 lacks $option"
  done
  # One line per message: NAME NUMBER VALUES SCALE FIXED.
  messages=$("$listing")
  [[ -n $messages ]] || missing "the message table is empty"
  while read -r name number values scale fixed; do
    grep -qE "^  $name +$number " <<<"$usage" || missing "qvx-send --help lacks $name ($number)"
    in_man "$name|$number|" "$man/qvx-send.1" || missing "qvx-send.1 lacks $name ($number)"
    # The help page's row: number, names, wParam, lParam; a name that chooses
    # wParam fills it too, and a factor is written "× FACTOR".
    row=$(grep -E "<td>$number</td><td>([a-z-]+, )?$name(, [a-z-]+)?</td>" "$help/remote-control.html") ||
      { missing "remote-control.html lacks $name ($number)"; continue; }
    filled=$(sed -E 's|^<tr><td>[^<]*</td><td>[^<]*</td><td>([^<]*)</td><td>([^<]*)</td>.*|\1\n\2|' <<<"$row" | grep -c .) || true
    ((filled == values + fixed)) || missing "remote-control.html gives $name $filled value(s), the table $values"
    [[ $scale == 1 ]] || grep -qF "× $scale<" <<<"$row" || missing "remote-control.html lacks × $scale for $name"
  done <<<"$messages"
fi
exit "$status"
