#!/usr/bin/env bash
# Builds the program and its tests for Windows (windows preset) and runs the
# tests under Wine: the SDK from the cache (built when missing), the Linux
# stand-in of the dev build for the end-to-end tests, a Wine prefix of its
# own, a virtual X display for the tests that open real windows.
#
# Usage: scripts/windows/run-tests.sh [ctest options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
jobs="${ORVEX_JOBS:-$(nproc)}"

phase_start=$(date +%s)
phase() {
  local now
  now=$(date +%s)
  echo "[windows] $1: $((now - phase_start)) s"
  phase_start=$now
}

scripts/windows/install-deps.sh
phase "packages"
scripts/windows/build-sdk.sh
phase "SDK"

# The end-to-end tests start the Linux stand-in (the windows preset names the
# dev build's).
standin="$root/build/dev/standin/orvex_standin"
if [ ! -x "$standin" ] || [ ! -f "$root/build/dev/build.ninja" ]; then
  # shellcheck disable=SC2086
  cmake --preset dev ${ORVEX_CMAKE_ARGS:-} >/dev/null
fi
cmake --build --preset dev --target orvex_standin -- -j"$jobs" >/dev/null
phase "Linux stand-in"

cmake --preset windows >/dev/null
cmake --build --preset windows -- -j"$jobs"
phase "Windows build"

cleanup() {
  [ -n "${runner_pid:-}" ] && kill "$runner_pid" 2>/dev/null || true
  # Closing the keeper's input ends it.
  exec 7>&- 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "${scratch:-}"
}
trap cleanup EXIT
scratch="$(mktemp -d)"

# A display of its own, for the tests that open real windows.
display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"

export WINEPREFIX="${ORVEX_WINEPREFIX:-$root/build/wine}"
export WINEDEBUG=-all
# No Mono or Gecko: the tests need neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  # The server that made the prefix lingers a few seconds; a persistent one
  # cannot start while it runs.
  wineserver -w
fi
# ctest waits on its first test forever unless the Wine server, and one Wine
# process, are up before it.
wineserver -p
mkfifo "$scratch/keeper"
wine cmd <"$scratch/keeper" >/dev/null 2>&1 &
exec 7>"$scratch/keeper"

# Wine starts Linux programs without their standard streams: this runner
# starts the ones the tests use (tests/support/host_process.h).
mkfifo "$scratch/runner"
python3 scripts/windows/host-runner.py --allow "$standin" --allow /usr/bin/python3 --allow pdftotext \
  >"$scratch/runner" 2>"$scratch/runner.log" &
runner_pid=$!
read -r runner_port runner_token <"$scratch/runner"
export ORVEX_HOST_RUNNER="$runner_port:$runner_token"
phase "Wine, display and runner started"

if [ -s build/windows/wine-excluded-tests.txt ]; then
  echo "Not run under Wine:"
  sed 's/^/  /' build/windows/wine-excluded-tests.txt
fi
ctest --preset windows -j"$jobs" "$@"
phase "Windows tests under Wine"
