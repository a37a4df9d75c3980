#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Idempotent: does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang-format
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
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
