#!/usr/bin/env bash
# Installs the build into a fresh prefix and uses it from another folder as a
# user would: a headless render from the installed example presets, a window
# start that finds the window module, the other programs, and the desktop files
# and manual pages checked by their own validators. Runs under an X server.
# Usage: install_test.sh BUILD SOURCE
set -euo pipefail
build=$1 source=$2
. "$(dirname "$0")/shipped_files.sh"

source "$(dirname "$0")/../window/e2e_common.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

# Exactly the shipped files, nothing more.
shipped_files "$source" >"$work/expected"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from the shipped list"
diff -r "$source/resources/help" "$share/quenvox/help" || fail "the installed help pages differ"

# Used from elsewhere, with a settings folder of its own.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
export XDG_CONFIG_HOME=$work/config
env -u DISPLAY "$prefix/bin/qvx" --render out.wav --preset "$share/quenvox/Examples.qvx" --memory 1 \
  2>"$work/render.log" ||
  { cat "$work/render.log" >&2; fail "the installed qvx --render failed"; }
[[ $(head -c 4 out.wav) == RIFF && $(tail -c +9 out.wav | head -c 4) == WAVE ]] || fail "no WAVE file written"
(($(stat -c %s out.wav) > 44)) || fail "the WAVE file holds no samples"

shows_window() { [[ -n $(xdo search --onlyvisible --name "^$1\$" 2>/dev/null) ]]; }
# The programs find their icons where the prefix's share folder is searched.
start() {
  XDG_DATA_DIRS="$share:/usr/share" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$@" \
    >>"$work/programs.log" 2>&1 &
  pids+=($!)
}
# A window titled $1 carries the icon and the window class its desktop entry $2
# names; the window may get its properties after it shows.
identified_now() {
  local window class
  class=$(sed -n 's/^StartupWMClass=//p' "$2")
  for window in $(xdo search --onlyvisible --name "^$1\$" 2>/dev/null); do
    # Read whole before grep: grep -q stops at the first match, and the icon's
    # long listing would then end xprop by SIGPIPE, failing the pipe.
    grep -q 'Icon (48 x 48)' <<<"$(xprop -id "$window" _NET_WM_ICON 2>/dev/null)" &&
      grep -q "\"$class\"\$" <<<"$(xprop -id "$window" WM_CLASS 2>/dev/null)" && return 0
  done
  return 1
}
identified() {
  wait_for 10 identified_now "$@" || fail "no window $1 with the icon and the class $2 names"
}

# A window start loads the window module from lib/quenvox: the generator or its
# first message shows a window with the generator's title.
start "$prefix/bin/qvx"
wait_for 30 shows_window 'Quenvox 3\.92' ||
  { cat "$work/programs.log" >&2; fail "the installed qvx showed no window"; }
identified 'Quenvox 3\.92' "$share/applications/org.vantrel.Quenvox.desktop"
start "$prefix/bin/Cuepad"
wait_for 30 shows_window 'QVX 3\.6 Script Editor' ||
  { cat "$work/programs.log" >&2; fail "Cuepad showed no window"; }
identified 'QVX 3\.6 Script Editor' "$share/applications/org.vantrel.Cuepad.desktop"
"$prefix/bin/qvx-send" --help >"$work/send.txt" || fail "qvx-send --help failed"
grep -q usage "$work/send.txt" || fail "qvx-send --help printed no usage"

# The desktop files pass their validators.
for entry in "$share"/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "$entry does not validate"
done
appstreamcli validate --no-net "$share/metainfo/org.vantrel.Quenvox.metainfo.xml" >"$work/appstream.txt" ||
  { cat "$work/appstream.txt" >&2; fail "the metainfo does not validate"; }
xmllint --noout "$share/mime/packages/org.vantrel.Quenvox.xml" || fail "the MIME file is not well-formed"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/org.vantrel.Quenvox.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null
grep -qx '50:application/x-quenvox-preset:\*\.qvx' "$work/mime/globs2" || fail "no *.qvx file type"
grep -qx '50:application/x-quenvox-script:\*\.qvs' "$work/mime/globs2" || fail "no *.qvs file type"
grep -aq 'QVX Preset File' "$work/mime/magic" || fail "no magic for preset files"

# Every manual page formats without a warning.
for page in "$share"/man/man1/*.1.gz; do
  warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "$page: $warnings"
done
echo "install_test: installed, used and validated"
