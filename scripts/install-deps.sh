#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Idempotent and quiet: it does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build clang libclang-rt-dev clang-format pkg-config g++ binutils
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libasound2-dev libasound2-plugins alsa-utils
  libxcb1-dev libxcb-keysyms1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils hicolor-icon-theme imagemagick openbox
  pulseaudio pulseaudio-utils
  pipewire pipewire-bin libpipewire-0.3-dev
  dbus-daemon
  sox ffmpeg python3 python3-gi python3-numpy python3-soundfile locales file systemd
  librsvg2-bin dpkg-dev desktop-file-utils appstream libxml2-utils man-db shared-mime-info
)
# A locale whose decimal mark is a comma, for the tests that numbers keep the point.
comma_locale="de_DE.UTF-8"
has_comma_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && has_comma_locale && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "install-deps: installing ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! has_comma_locale; then
  echo "install-deps: generating the locale $comma_locale" >&2
  if grep -q "^# *$comma_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    $sudo sed -i "s/^# *\($comma_locale UTF-8\)/\1/" /etc/locale.gen
  else
    echo "$comma_locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
fi
