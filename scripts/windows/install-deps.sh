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

# shellcheck source=../lib/apt-install.sh
. "$(dirname "$0")/../lib/apt-install.sh"
apt_install_missing
