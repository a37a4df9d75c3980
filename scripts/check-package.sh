#!/usr/bin/env bash
# Builds the orvex-bi Debian package from an existing build tree (the dev one
# by default: CI has just built it, so nothing is compiled again), unpacks it
# into a scratch root with dpkg -x and checks what it installs.
# Usage: scripts/check-package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build/dev}")"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Only the program and its library are needed; both are up to date after a full build.
cmake --build "$build" --target orvex_bi >/dev/null
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/orvex-bi_*.deb)
dpkg -x "$deb" "$out/root"

missing=0
for file in usr/bin/orvex_bi usr/lib/orvex-bi/liborvex_app.so \
    usr/share/applications/orvex-bi.desktop; do
  [ -f "$out/root/$file" ] || { echo "missing in the package: $file"; missing=1; }
done
for size in 16 24 32 48 64 128 256 512; do
  icon="usr/share/icons/hicolor/${size}x${size}/apps/orvex-bi.png"
  [ -f "$out/root/$icon" ] || { echo "missing in the package: $icon"; missing=1; }
done
# The program finds its library beside it once installed.
readelf -d "$out/root/usr/bin/orvex_bi" | grep -q 'R.*PATH.*\$ORIGIN/../lib/orvex-bi' ||
  { echo "orvex_bi does not look for its library in /usr/lib/orvex-bi"; missing=1; }
grep -q '^Exec=orvex_bi$' "$out/root/usr/share/applications/orvex-bi.desktop" ||
  { echo "the menu entry does not start orvex_bi"; missing=1; }
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6keychain1 libboost-json1.81.0 libxlsxwriter4; do
  [[ "$depends" == *"$package"* ]] || { echo "Depends lacks $package"; missing=1; }
done
[ "$missing" -eq 0 ]
echo "$(basename "$deb") holds the program, its library, the menu entry and $(ls "$out"/root/usr/share/icons/hicolor | wc -l) icon sizes."
