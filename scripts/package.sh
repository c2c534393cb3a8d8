#!/usr/bin/env bash
# Builds the Debian package, build/quorvane_VERSION_ARCH.deb, installing into /usr.
# Library dependencies are worked out by dpkg-shlibdeps. Prints the package's path.
# A build folder made by scripts/test.sh is reused; a new one leaves the tests out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-package >&2

options=(-DCMAKE_BUILD_TYPE=Release)
[ -f build/CMakeCache.txt ] || options+=(-DQUORVANE_TESTS=OFF)
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
cmake --build build >&2
rm -f build/quorvane_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log >&2; exit 1; }
ls "$PWD"/build/quorvane_*.deb
