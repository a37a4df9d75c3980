#!/usr/bin/env bash
# Installs the Debian packages the Windows build needs beyond the Linux ones
# (scripts/install-deps.sh): the MinGW-w64 cross compiler with POSIX threads,
# the tools that unpack Debian's source packages for the Windows SDK
# (scripts/windows/build-sdk.sh), Wine to run the test programs, NSIS for
# the installer and the X tools that find the installed program's window
# (scripts/windows/check-installer.sh). Idempotent: does nothing when all are
# present.
set -euo pipefail

packages=(
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  dpkg-dev xz-utils perl
  qt6-base-dev-tools qt6-translations-l10n libboost1.81-dev
  wine wine64 nsis
  xvfb xauth xdotool x11-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
  --no-install-recommends "${missing[@]}"
