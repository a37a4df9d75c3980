#!/usr/bin/env bash
# Builds the Windows installer, OrvexBI-<version>-win64-setup.exe, on a Debian 12
# machine and checks it under Wine (scripts/windows/check-installer.sh): the
# Debian packages, the Windows SDK (built once, then taken from its cache),
# the program cross-built with the `windows` preset, then `cpack -G NSIS`.
# Usage: scripts/windows/build-installer.sh [output-folder]   (default: .)
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$(realpath -m "${1:-.}")"

scripts/install-deps.sh
scripts/windows/install-deps.sh
scripts/windows/build-sdk.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target orvex_bi
scripts/windows/check-installer.sh build/windows "$out"
