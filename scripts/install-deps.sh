#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Idempotent: does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang-format clang-tidy
  clang lld libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  qtkeychain-qt6-dev gnome-keyring libsecret-1-0 libsecret-tools dbus dbus-x11
  libboost-json1.81-dev
  fonts-material-design-icons-iconfont fonts-roboto-unhinted
  libcpp-httplib-dev libsqlite3-dev zlib1g-dev libssl-dev
  libbenchmark-dev
  libxlsxwriter-dev python3-openpyxl poppler-utils
  xvfb xauth
  g++-mingw-w64-x86-64
)

# shellcheck source=lib/apt-install.sh
. "$(dirname "$0")/lib/apt-install.sh"
apt_install_missing
