#!/usr/bin/env bash
# A scripted tour for machines without a display: under Xvfb, signs in to the
# stand-in through the real screens and writes a screenshot of every screen
# it reaches (login, dialogs, group choice, each dashboard page at 1280 and
# 480 wide) to the folder given (default: ./screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-screenshots}")"
mkdir -p "$out"

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -- -j"$(nproc)"

export ORVEX_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb
steps=(tst_login_page tst_two_factor_dialog tst_update_dialog tst_endpoint_settings_dialog
       tst_company_group_selection_page tst_dashboard_header tst_overview_page
       tst_dashboard_shell tst_ui_gallery tst_dashboard_end_to_end)
# A step that is not built is a mistake in this list, not something to skip.
for test in "${steps[@]}"; do
  if [ ! -x "build/dev/tests/$test" ]; then
    echo "tour step $test does not exist (build/dev/tests/$test)" >&2
    exit 1
  fi
done
failed=()
for test in "${steps[@]}"; do
  if ! xvfb-run -a -s "-screen 0 1366x900x24" "build/dev/tests/$test" >"$out/$test.log" 2>&1; then
    failed+=("$test")
  fi
done
echo "Screenshots written to $out:"
ls "$out"
if ((${#failed[@]})); then
  echo "tour steps that failed (their output is in $out/<step>.log): ${failed[*]}" >&2
  exit 1
fi
