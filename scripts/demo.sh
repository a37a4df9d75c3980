#!/usr/bin/env bash
# Builds the demo preset, starts the local stand-in backend with the demo
# dataset and opens Orvex BI signed out, pointed at it. The stand-in stops
# when the window is closed.
#
# Ports (on 127.0.0.1), when the default ones are taken by another program:
#   ORVEX_DEMO_PLATFORM_PORT   the stand-in's platform API (default 18080)
#   ORVEX_DEMO_BI_PORT         the stand-in's BI API (default 18081)
# for example: ORVEX_DEMO_PLATFORM_PORT=28080 ORVEX_DEMO_BI_PORT=28081 scripts/demo.sh
# ORVEX_DEMO_DATA: folder of the sample database (default: ./standin-data).
# ORVEX_JOBS: how many compilers run at once (default: one per CPU).
#
# The window opens only once the stand-in this script started answers on both
# ports (its health route names its process id); otherwise the script stops
# with a message and opens nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

platform_port="${ORVEX_DEMO_PLATFORM_PORT:-18080}"
bi_port="${ORVEX_DEMO_BI_PORT:-18081}"
choose_ports="Choose free ports, for example:
  ORVEX_DEMO_PLATFORM_PORT=28080 ORVEX_DEMO_BI_PORT=28081 scripts/demo.sh"
for port in "$platform_port" "$bi_port"; do
  if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port < 1 || 10#$port > 65535)); then
    echo "Not a port number: \"$port\" (ORVEX_DEMO_PLATFORM_PORT, ORVEX_DEMO_BI_PORT)." >&2
    exit 1
  fi
done
platform_port=$((10#$platform_port))
bi_port=$((10#$bi_port))
if ((platform_port == bi_port)); then
  echo "The platform API and the BI API need two different ports (both are $platform_port)." >&2
  exit 1
fi

# True when something accepts connections on the port.
port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

for port in "$platform_port" "$bi_port"; do
  if port_answers "$port"; then
    echo "Port $port on 127.0.0.1 is already in use by another program; the demo's" >&2
    echo "stand-in cannot listen there. $choose_ports" >&2
    exit 1
  fi
done

scripts/install-deps.sh
cmake --preset demo >/dev/null
cmake --build --preset demo -- -j"${ORVEX_JOBS:-$(nproc)}"

data_dir="${ORVEX_DEMO_DATA:-$PWD/standin-data}"
mkdir -p "$data_dir"

build/demo/standin/orvex_standin --platform-port "$platform_port" --bi-port "$bi_port" \
  --db "$data_dir/demo.sqlite" --dataset demo --quiet &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true; wait "$standin_pid" 2>/dev/null || true' EXIT

# True when the stand-in started above is the process answering on the port.
standin_answers() {
  local reply
  # shellcheck disable=SC2016
  reply=$(timeout 5 bash -c '
    exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
    printf "GET /standin/health HTTP/1.0\r\nHost: 127.0.0.1:%s\r\nConnection: close\r\n\r\n" "$1" >&3
    cat <&3' sh "$1" 2>/dev/null) || return 1
  [[ $reply == *\"service\":\"orvex_standin\"* && $reply == *\"pid\":"$standin_pid"[,\}]* ]]
}

# The first start builds the sample database before the ports open.
ready=false
for _ in $(seq 1 600); do
  if ! kill -0 "$standin_pid" 2>/dev/null; then
    status=0
    wait "$standin_pid" || status=$?
    trap - EXIT
    if ((status == 2)); then
      echo "The stand-in could not listen on 127.0.0.1:$platform_port and" >&2
      echo "127.0.0.1:$bi_port: another program holds one of them. $choose_ports" >&2
    else
      echo "The stand-in backend did not start (exit status $status)." >&2
    fi
    exit 1
  fi
  if standin_answers "$platform_port" && standin_answers "$bi_port"; then
    ready=true
    break
  fi
  sleep 0.5
done
if ! $ready; then
  echo "The stand-in (process $standin_pid) does not answer on ports $platform_port and" >&2
  echo "$bi_port after 5 minutes; the window is not opened." >&2
  exit 1
fi

platform_url="http://127.0.0.1:$platform_port"
bi_url="http://127.0.0.1:$bi_port"
echo
echo "Orvex BI is pointed at the stand-in ($platform_url, $bi_url)."
echo "Sign in as gerente@bompreco.example (passwords of the demo users: standin/seed_users.json)."

# The program keeps its settings in the system keychain. The demo gives it a
# private, unlocked keyring (and a throw-away HOME), so no desktop keyring
# prompt interrupts it, and writes the stand-in's addresses there as the
# program's endpoint settings (what the login page's settings dialog saves),
# so that any ports work without another build. A Wayland socket is passed by
# its full path since the private session has its own runtime folder.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ] &&
   [ -n "${XDG_RUNTIME_DIR:-}" ]; then
  export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
fi
# shellcheck disable=SC2016
with_endpoints='
  for entry in "quova_api_base_url $1" "orvex_api_base_url $2"; do
    key="orvex_bi.config.${entry%% *}" url="${entry#* }"
    printf %s "$url" | secret-tool store --label="Orvex BI $key" \
      user "$key" server orvex_bi type plaintext &&
      [ "$(secret-tool lookup user "$key" server orvex_bi)" = "$url" ] || {
      echo "Could not write the endpoint settings to the private keychain." >&2
      exit 1
    }
  done
  shift 2
  exec "$@"'
client=(scripts/with-keyring.sh sh -c "$with_endpoints" sh "$platform_url" "$bi_url"
        build/demo/host/orvex_bi)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the window cannot be shown here."
  echo "For screenshots of every screen instead, run: scripts/tour.sh [folder]"
  echo "Running the window under Xvfb until it is closed (Ctrl+C to stop)."
  xvfb-run -a -s "-screen 0 1366x800x24" "${client[@]}"
else
  "${client[@]}"
fi
