#!/usr/bin/env bash
# Builds the Debian package of the build and checks its name, its fields and
# that it holds exactly the shipped files under /usr.
# Usage: package_test.sh BUILD SOURCE
set -euo pipefail
build=$1 source=$2
. "$(dirname "$0")/shipped_files.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/quenvox_3.92_amd64.deb
[[ -f "$deb" ]] || { ls "$work" >&2; fail "no quenvox_3.92_amd64.deb"; }

field() { dpkg-deb -f "$deb" "$1"; }
# Whether field $1 matches grep's remaining arguments. The field is read whole
# first: grep -q stops at the first match, and under pipefail a writer cut off
# by that would fail the pipe.
field_has() { local text; text=$(field "$1"); shift; grep -q "$@" <<<"$text"; }
[[ $(field Package) == quenvox && $(field Version) == 3.92 && $(field Architecture) == amd64 ]] ||
  fail "wrong package, version or architecture"
[[ $(field Section) == sound ]] || fail "section is not sound"
field_has Description 'audio test signal generator' || fail "no description"
# The library dependencies are computed from the programs.
for library in libqt6core6 libqt6widgets6 libasound2 libc6; do
  field_has Depends "$library" || fail "Depends lacks $library: $(field Depends)"
done
# The PipeWire daemon is recommended only: without it qvx plays through ALSA.
field_has Recommends -w pipewire || fail "Recommends lacks pipewire: $(field Recommends)"
field_has Depends -E '(^|[ ,])pipewire([ ,(]|$)' && fail "Depends holds pipewire: $(field Depends)"

# No maintainer scripts: `apt remove` then leaves nothing behind, not even dpkg's
# record of the package.
for script in preinst postinst prerm postrm conffiles; do
  dpkg-deb --info "$deb" "$script" >/dev/null 2>&1 && fail "the package has a $script"
done

shipped_files "$source" | sed 's|^|usr/|' >"$work/expected"
# Lines read "MODE OWNER SIZE DATE TIME ./PATH"; paths may hold spaces.
dpkg-deb --contents "$deb" | grep -v '^d' | sed -E 's|^([^ ]+ +){5}\./||' | LC_ALL=C sort >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package holds other files than the shipped ones"
echo "package_test: $(basename "$deb") holds $(wc -l <"$work/packaged") files"
