#!/usr/bin/env bash
# The manual pages and help pages name what the programs offer: every option in
# `qvx --help` and in `qvx-send --help`, and every message name of qvx-send with
# its number.
# Usage: docs_follow_programs.sh SOURCE QVX [QVX_SEND]
set -euo pipefail
source=$1 qvx=$2 send=${3:-}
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
  # Message lines of the usage: "  NAME  NUMBER  what it does".
  messages=$(sed -nE 's/^  ([a-z-]+) +([0-9]+) .*/\1 \2/p' <<<"$usage")
  [[ -n $messages ]] || missing "qvx-send --help lists no message"
  while read -r name number; do
    [[ -n $name ]] || continue
    in_man "$name|$number|" "$man/qvx-send.1" || missing "qvx-send.1 lacks $name ($number)"
    grep -qE "<td>$number</td><td>([a-z-]+, )?$name(, [a-z-]+)?</td>" "$help/remote-control.html" ||
      missing "remote-control.html lacks $name ($number)"
  done <<<"$messages"
fi
exit "$status"
