#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked GNOME keyring
# and a throw-away HOME, so the system keychain works on a headless machine.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" \
  dbus-run-session -- sh -c 'printf keyring-pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null; exec "$@"' sh "$@"
