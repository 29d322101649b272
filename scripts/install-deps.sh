#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Packages already installed are left alone.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  gnome-cards-data fonts-liberation fonts-dejavu-core
  xvfb xauth
  dpkg-dev debhelper pbuilder debootstrap desktop-file-utils appstream lintian man-db
  poppler-utils openbox acl adwaita-qt6 zip
  g++-mingw-w64-x86-64-posix wine64 googletest nsis icoutils xdotool
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root to install the missing packages." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
