#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and runs every test.
# Usage: scripts/run-tests.sh [preset]   (dev by default: Debug with ASan and UBSan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

scripts/install-deps.sh
# ORVEX_CMAKE_ARGS: extra configure options (CI builds without debug info).
# shellcheck disable=SC2086
cmake --preset "$preset" ${ORVEX_CMAKE_ARGS:-} >/dev/null
cmake --build --preset "$preset" -- -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
