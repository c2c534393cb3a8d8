#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when they
# are already there. Needs root (apt-get).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libicu-dev libsqlite3-dev libgtest-dev
  clang libclang-rt-14-dev
  python3 python3-icu sqlite3 time
  qt6-base-dev qt6-base-dev-tools libgl-dev libxlsxwriter-dev zlib1g-dev
  xvfb xauth xdotool xclip x11-utils imagemagick fonts-dejavu-core python3-xlib
  desktop-file-utils
)
# The workbook round trip of the tests reads .xlsx files back with LibreOffice.
[ "${1:-}" = "--with-tests" ] && packages+=(libreoffice-calc-nogui)
[ "${1:-}" = "--with-bench" ] && packages+=(hyperfine bible-kjv bible-kjv-text)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
