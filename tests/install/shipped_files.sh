# Sourced by the install and package tests: prints, one a line and sorted, every
# file an installation holds relative to its prefix, for a build tree BUILD of
# the sources SOURCE in which the programs CUEPAD and SEND (1 or 0) exist.
# Usage: shipped_files BUILD SOURCE CUEPAD SEND
shipped_files() {
  local build=$1 source=$2 cuepad=$3 send=$4 page preset size icon
  {
    echo bin/qvx
    [[ $cuepad == 1 ]] && echo bin/Cuepad
    [[ $send == 1 ]] && echo bin/qvx-send
    echo lib/quenvox/libqvx_gui.so
    for page in "$source"/resources/help/*; do echo "share/quenvox/help/${page##*/}"; done
    for preset in "Examples.qvx" "Compatibility Test.qvx"; do
      [[ -f "$build/app/$preset" ]] && echo "share/quenvox/$preset"
    done
    echo share/applications/org.vantrel.Quenvox.desktop
    echo share/applications/org.vantrel.Cuepad.desktop
    echo share/mime/packages/org.vantrel.Quenvox.xml
    echo share/metainfo/org.vantrel.Quenvox.metainfo.xml
    for icon in org.vantrel.Quenvox org.vantrel.Cuepad; do
      echo "share/icons/hicolor/scalable/apps/$icon.svg"
      for size in 48 256; do echo "share/icons/hicolor/${size}x${size}/apps/$icon.png"; done
    done
    for page in qvx qvx-send Cuepad; do echo "share/man/man1/$page.1.gz"; done
  } | LC_ALL=C sort
}
