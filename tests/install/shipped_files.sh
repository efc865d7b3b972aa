# Sourced by the install and package tests: prints, one a line and sorted, every
# file an installation of the sources SOURCE holds relative to its prefix.
# Usage: shipped_files SOURCE
shipped_files() {
  local source=$1 page size icon
  {
    echo bin/qvx
    echo bin/Cuepad
    echo bin/qvx-send
    echo lib/quenvox/libqvx_gui.so
    echo lib/quenvox/libqvx_headless.so
    echo lib/quenvox/libqvx_pipewire.so
    for page in "$source"/resources/help/*; do echo "share/quenvox/help/${page##*/}"; done
    echo share/quenvox/Examples.qvx
    echo "share/quenvox/Compatibility Test.qvx"
    echo share/applications/org.vantrel.Quenvox.desktop
    echo share/applications/org.vantrel.Cuepad.desktop
    echo share/mime/packages/org.vantrel.Quenvox.xml
    echo share/metainfo/org.vantrel.Quenvox.metainfo.xml
    echo share/dbus-1/interfaces/org.vantrel.Quenvox.Generator2.xml
    for icon in org.vantrel.Quenvox org.vantrel.Cuepad; do
      echo "share/icons/hicolor/scalable/apps/$icon.svg"
      for size in 48 256; do echo "share/icons/hicolor/${size}x${size}/apps/$icon.png"; done
    done
    for page in qvx qvx-send Cuepad; do echo "share/man/man1/$page.1.gz"; done
  } | LC_ALL=C sort
}
