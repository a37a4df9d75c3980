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
for test in tst_login_page tst_two_factor_dialog tst_update_dialog tst_endpoint_settings_dialog \
            tst_company_group_selection_page tst_dashboard_header tst_overview_page \
            tst_dashboard_shell tst_dashboard_end_to_end; do
  binary="build/dev/tests/$test"
  [ -x "$binary" ] || continue
  xvfb-run -a -s "-screen 0 1366x900x24" "$binary" >/dev/null 2>&1 || echo "tour step $test reported a failure" >&2
done
echo "Screenshots written to $out:"
ls "$out"
