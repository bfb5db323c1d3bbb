#!/usr/bin/env bash
# Builds the Debian package into build-package/ (or $VK_PACKAGE_BUILD_DIR):
# a release build of its own, so nothing a run left in a development program
# folder gets packaged. Fails when lintian finds an error or the desktop entry
# or the AppStream metainfo does not validate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VK_PACKAGE_BUILD_DIR:-$root/build-package}
"$root/scripts/deps.sh"
rm -rf "$build/vksetup"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVK_BUILD_TESTS=OFF \
      -DVK_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vksetup_*.deb)
desktop-file-validate "$root"/packaging/*.desktop
appstreamcli validate --no-net "$root"/packaging/*.metainfo.xml >/dev/null
lintian --fail-on error "$deb"
echo "$deb"
