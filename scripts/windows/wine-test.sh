#!/usr/bin/env bash
# Runs a Windows program under Wine with the environment ctest gave it (the
# emulator of the windows preset). Wine keeps the Linux side's QT_* variables
# from Windows programs; passed as WINEQT_* they arrive as QT_*. The program's
# DLLs are found through the folders of ORVEX_WINE_DLL_DIRS (Z: is /).
set -euo pipefail
while IFS= read -r name; do
  case "$name" in
    QT_*) export "WINE$name=${!name}" ;;
  esac
done < <(compgen -e)
# QtTest writes to the debugger's log on Windows unless told otherwise.
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEDEBUG="${WINEDEBUG:--all}"
path=""
IFS=: read -ra dirs <<<"${ORVEX_WINE_DLL_DIRS:-}"
for dir in "${dirs[@]}"; do
  [ -n "$dir" ] && path+="Z:${dir//\//\\};"
done
export WINEPATH="${path}${WINEPATH:-}"
exec wine "$@"
