#!/usr/bin/env bash
# Builds the Windows installer from a Windows build tree (`cpack -G NSIS`) and
# checks it under Wine, in a throw-away Wine prefix and on a private Xvfb
# display: a 64-bit installer; a silent install (/S) that lays down the program,
# every DLL and plugin it loads and nothing else, a Start-menu entry with the
# program's icon and the uninstall registry key; the installed program starts
# and shows its window, "Solvane Orvex BI"; a silent uninstall leaves no file,
# Start-menu entry or registry key behind.
# Usage: scripts/windows/check-installer.sh [windows-build-dir [output-folder]]
# (the checked installer is copied to the output folder when one is given).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(realpath "${1:-build/windows}")"
keep="${2:+$(realpath -m "$2")}"
title="Solvane Orvex BI"
regkey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvexBI'
vendorkey='HKLM\Software\Solvane\OrvexBI'

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No menu entries or file associations on this machine, no Mono or Gecko set-up.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset WINEPATH
xvfb=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-installer: $*" >&2; exit 1; }
now() { date +%s.%N; }
elapsed() { awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%.1f", to - from }'; }

# The installer.
cmake --build "$build" --target orvex_bi >/dev/null
(cd "$build" && cpack -G NSIS -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G NSIS failed"; }
setup=$(ls "$work"/out/OrvexBI-*-win64-setup.exe 2>/dev/null) ||
  fail "no OrvexBI-<version>-win64-setup.exe in $(ls "$work/out")"
x86_64-w64-mingw32-objdump -f "$setup" | grep -q 'file format pei-x86-64' ||
  fail "$(basename "$setup") is not a 64-bit program"

# A private display for the program's window.
Xvfb -displayfd 3 -screen 0 1366x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(cat "$work/display")"

wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "wineboot failed"; }
wineserver -w
drive="$WINEPREFIX/drive_c"
# A machine of its own: without Wine's drive Z: (this machine's root) neither
# the installer nor the installed program can reach a DLL or plugin of the
# build, such as the SDK folder Qt was built for.
rm "$WINEPREFIX/dosdevices/z:"
mkdir -p "$drive/setup"
cp "$setup" "$drive/setup/"
cd "$drive"
# What the prefix holds: every file and folder, but in the temporary folders
# only files. NSIS's uninstaller runs from a copy in a folder of its own there
# and leaves that folder empty; Windows does the same.
snapshot() {
  (cd "$drive" && find . -mindepth 1 \( -type f -o -not -ipath '*/temp/*' \) | LC_ALL=C sort)
}
snapshot >"$work/before.txt"

# Silent install into the default folder.
started=$(now)
wine "C:\\setup\\$(basename "$setup")" /S >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "the installer failed"; }
wineserver -w
install_time=$(elapsed "$started")
installdir="$drive/Program Files/$title"
[ -d "$installdir" ] || fail "nothing installed in C:\\Program Files\\$title"

# Every DLL a file imports is installed or is Windows' own; every DLL
# installed is imported, is a Qt plugin, or is libxlsxwriter (loaded by name).
declare -A installed_dll=() needed=()
while IFS= read -r -d '' file; do
  installed_dll["$(basename "${file,,}")"]=1
done < <(find "$installdir" -maxdepth 1 -iname '*.dll' -print0)
while IFS= read -r -d '' file; do
  while read -r dll; do
    dll=${dll,,}
    needed[$dll]=1
    # API sets (api-ms-*, ext-ms-*) are names the loader maps, not files.
    [ -n "${installed_dll[$dll]:-}" ] || [ -e "$drive/windows/system32/$dll" ] ||
      [[ "$dll" == api-ms-win-* || "$dll" == ext-ms-* ]] ||
      fail "${file#"$installdir/"} needs $dll, which is not installed"
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$installdir" \( -iname '*.dll' -o -iname '*.exe' \) -print0)
for dll in "${!installed_dll[@]}"; do
  [ -n "${needed[$dll]:-}" ] || [[ "$dll" == *xlsxwriter*.dll ]] ||
    fail "$dll is installed but nothing loads it"
done
for file in orvex_bi.exe Desinstalar.exe platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  tls/qschannelbackend.dll; do
  [ -f "$installdir/$file" ] || fail "not installed: $file"
done

# The Start-menu entries, and the uninstall key that Windows lists.
menu=$(find "$drive" -ipath '*/start menu/programs/*' -name "$title.lnk")
[ -n "$menu" ] || fail "no Start-menu entry \"$title\""
find "$drive" -ipath '*/start menu/programs/*' -name "Desinstalar $title.lnk" | grep -q . ||
  fail "no Start-menu entry for the uninstaller"
# The entry starts the installed program (its path, in the system's code page)
# and takes its icon from it (the icon's location, in UTF-16; each string
# stored after its length).
program_path="C:\\Program Files\\$title\\orvex_bi.exe"
strings -n 8 "$menu" | grep -qF "$program_path" ||
  fail "the Start-menu entry does not start $program_path"
strings -n 8 -el "$menu" | grep -qF "$program_path" ||
  fail "the Start-menu entry does not take its icon from $program_path"
wine reg query "$regkey" /v DisplayName 2>/dev/null | grep -q "$title" ||
  fail "no uninstall entry $regkey"
wine reg query "$regkey" /v UninstallString 2>/dev/null | grep -q 'Desinstalar.exe' ||
  fail "the uninstall entry does not name Desinstalar.exe"

# The installed program shows its window.
started=$(now)
wine "$installdir/orvex_bi.exe" >"$work/program.log" 2>&1 &
program=$!
window=""
for _ in $(seq 1 600); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || { cat "$work/program.log" >&2; fail "the installed program ended at start"; }
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/program.log" >&2; fail "no window titled \"$title\" within 60 s"; }
shown_time=$(elapsed "$started")
shown_title=$(xdotool getwindowname "$window")
[ "$shown_title" = "$title" ] || fail "window title \"$shown_title\""
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
# Closed as the user closes it (WM_CLOSE), and the program ends by itself.
wine taskkill /im orvex_bi.exe >/dev/null 2>&1 || true
for _ in $(seq 1 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program" 2>/dev/null; then
  wine taskkill /f /im orvex_bi.exe >/dev/null 2>&1 || true
  fail "the program did not end when its window was closed"
fi
wait "$program" || fail "the program ended with exit code $?"
wineserver -w

# The installed tree, for the record.
echo "Installer $(basename "$setup"): $(du -b "$setup" | cut -f1) bytes ($(du -h "$setup" | cut -f1))"
echo "Installed in C:\\Program Files\\$title in ${install_time} s: $(find "$installdir" -type f | wc -l) files," \
  "$(du -sb "$installdir" | cut -f1) bytes ($(du -sh "$installdir" | cut -f1)):"
(cd "$installdir" && find . -type f -printf '%s\t%P\n' | LC_ALL=C sort -k2 |
  awk -F'\t' '{printf "  %10d  %s\n", $1, $2}')
echo "The installed program showed its window \"$shown_title\" ($geometry) after ${shown_time} s, and ended when it was closed."

# Silent uninstall; nothing of the program is left.
started=$(now)
wine "$installdir/Desinstalar.exe" /S >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "the uninstaller failed"; }
# The uninstaller runs from a copy in the temporary folder: wait for it.
wineserver -w
uninstall_time=$(elapsed "$started")
# That copy is deleted when Windows next starts: start it again.
wineboot -r >/dev/null 2>&1
wineserver -w
[ ! -e "$installdir" ] || fail "left behind: $(cd "$installdir" && find . | tr '\n' ' ')"
snapshot >"$work/after.txt"
left=$(LC_ALL=C comm -13 "$work/before.txt" "$work/after.txt")
[ -z "$left" ] || fail "left behind in C:\\: $left"
for key in "$regkey" "$vendorkey"; do
  if wine reg query "$key" >/dev/null 2>&1; then fail "left behind: registry key $key"; fi
done
wineserver -w
if grep -il -e 'orvex' -e 'solvane' "$WINEPREFIX"/*.reg >/dev/null; then
  fail "left behind in the registry: $(grep -ih -e 'orvex' -e 'solvane' "$WINEPREFIX"/*.reg | head -5)"
fi
echo "Uninstalled in ${uninstall_time} s: no file, Start-menu entry or registry key left."
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$setup" "$keep/"
  echo "Installer written to $keep/$(basename "$setup")"
fi
