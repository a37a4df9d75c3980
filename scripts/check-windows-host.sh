#!/usr/bin/env bash
# Compiles the host's Windows files that need no Qt and the program's
# resources (icon 101, version information) with the MinGW-w64 cross tools,
# so both are known to build without a Windows machine.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for unit in windows_api host_window host_entry; do
  x86_64-w64-mingw32-g++ -std=c++20 -Wall -Wextra -Wpedantic -Werror \
    -c "host/$unit.cpp" -o "$out/$unit.o"
done
echo "host/windows_api.cpp, host_window.cpp and host_entry.cpp build for Windows (MinGW-w64)."

# The same substitutions as host/CMakeLists.txt, from the project's version.
version=$(sed -n 's/^ *VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt | head -1)
build=$(sed -n 's/^set(ORVEX_BUILD_NUMBER "\([0-9]*\)".*/\1/p' CMakeLists.txt | head -1)
sed -e "s/@ORVEX_RC_VERSION@/${version//./,},${build}/" \
    -e "s/@ORVEX_RC_VERSION_TEXT@/${version}.${build}/" \
    host/orvex_bi.rc.in >"$out/orvex_bi.rc"
cp assets/icons/orvex-bi.ico "$out/"
x86_64-w64-mingw32-windres --input-format=rc --output-format=coff \
  -I "$out" "$out/orvex_bi.rc" -o "$out/orvex_bi_res.o"
# The icon group must be resource 101 and the version must be there.
x86_64-w64-mingw32-windres --input-format=coff --output-format=rc \
  "$out/orvex_bi_res.o" -o "$out/check.rc"
grep -q '^101 14 /\* RT_GROUP_ICON \*/' "$out/check.rc"
grep -q "FILEVERSION ${version//./, }, ${build}" "$out/check.rc"
echo "host/orvex_bi.rc.in compiles with windres: icon 101, version ${version}.${build}."
