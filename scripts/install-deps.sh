#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when they
# are already there. Run it as root or as a user who may use sudo: only apt-get runs
# as root, so nothing in the clone ends up owned by root.
#
#   bash scripts/install-deps.sh [--with-tests] [--with-package] [--with-bench]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libicu-dev libsqlite3-dev libgtest-dev
  clang libclang-rt-14-dev
  python3 python3-icu sqlite3 time
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libxlsxwriter-dev zlib1g-dev
  xvfb xauth xdotool xclip x11-utils imagemagick fonts-dejavu-core python3-xlib
  desktop-file-utils appstream man-db
)
# What scripts/package.sh needs to make and check the Debian package.
package_tools=(dpkg-dev file lintian)
for option in "$@"; do
  case $option in
    # The workbook round trip of the tests reads .xlsx files back with LibreOffice,
    # and the tests build and check the package.
    --with-tests) packages+=(libreoffice-calc-nogui "${package_tools[@]}") ;;
    --with-package) packages+=("${package_tools[@]}") ;;
    # The benchmark's corpus is made from the King James Bible as Debian ships it.
    --with-bench) packages+=(hyperfine bible-kjv bible-kjv-text) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "Missing packages: ${missing[*]}; install them as root, or install sudo." >&2
    exit 1
  }
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
