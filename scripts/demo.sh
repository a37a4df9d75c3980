#!/usr/bin/env bash
# Builds the demo preset, starts the local stand-in backend with the demo
# dataset and opens Orvex BI signed out, pointed at it. The stand-in stops
# when the window is closed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset demo >/dev/null
cmake --build --preset demo -- -j"$(nproc)"

platform_port=18080
bi_port=18081
data_dir="${ORVEX_DEMO_DATA:-$PWD/standin-data}"
mkdir -p "$data_dir"

build/demo/standin/orvex_standin --platform-port "$platform_port" --bi-port "$bi_port" \
  --db "$data_dir/demo.sqlite" --dataset demo --quiet &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true' EXIT

# The first start builds the sample database; wait until both ports answer.
for _ in $(seq 1 120); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$platform_port") 2>/dev/null &&
     (exec 3<>"/dev/tcp/127.0.0.1/$bi_port") 2>/dev/null; then
    break
  fi
  if ! kill -0 "$standin_pid" 2>/dev/null; then
    echo "The stand-in backend did not start." >&2
    exit 1
  fi
  sleep 0.5
done

echo
echo "Orvex BI is pointed at the stand-in. Sign in as gerente@bompreco.example"
echo "(passwords of the demo users: standin/seed_users.json)."

# The program keeps its settings in the system keychain. The demo gives it a
# private, unlocked keyring (and a throw-away HOME), so no desktop keyring
# prompt interrupts it; a Wayland socket is passed by its full path since
# the private session has its own runtime folder.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ] &&
   [ -n "${XDG_RUNTIME_DIR:-}" ]; then
  export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the window cannot be shown here."
  echo "For screenshots of every screen instead, run: scripts/tour.sh [folder]"
  echo "Running the window under Xvfb until it is closed (Ctrl+C to stop)."
  xvfb-run -a -s "-screen 0 1366x800x24" scripts/with-keyring.sh build/demo/host/orvex_bi
else
  scripts/with-keyring.sh build/demo/host/orvex_bi
fi
