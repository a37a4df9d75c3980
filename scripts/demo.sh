#!/usr/bin/env bash
# Builds the demo preset, starts the local stand-in backend with the demo
# dataset and opens Orvex BI signed out, pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset demo >/dev/null
cmake --build --preset demo -- -j"$(nproc)"

platform_port=18080
bi_port=18081
data_dir="${ORVEX_DEMO_DATA:-$PWD/standin-data}"
mkdir -p "$data_dir"

standin_pid=""
if [ -x build/demo/standin/orvex_standin ]; then
  build/demo/standin/orvex_standin --platform-port "$platform_port" --bi-port "$bi_port" \
    --db "$data_dir/demo.sqlite" --dataset demo &
  standin_pid=$!
  trap '[ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null || true' EXIT
  sleep 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Orvex BI under Xvfb (screen :99)."
  exec xvfb-run -a -s "-screen 0 1366x800x24" build/demo/host/orvex_bi
fi
build/demo/host/orvex_bi
