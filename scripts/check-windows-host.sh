#!/usr/bin/env bash
# Compiles the Windows-only host file with the MinGW-w64 cross compiler, so
# it is known to build without a Windows machine.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
x86_64-w64-mingw32-g++ -std=c++20 -Wall -Wextra -Wpedantic -Werror \
  -c host/windows_integration.cpp -o "$out/windows_integration.o"
echo "host/windows_integration.cpp builds for Windows (MinGW-w64)."
