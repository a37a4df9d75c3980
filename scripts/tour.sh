#!/usr/bin/env bash
# A scripted tour for machines without a display: runs every test that takes
# screenshots (ctest label "screenshots", given to each test whose source
# takes one) with ORVEX_SCREENSHOT_DIR set, so that each writes what it shows
# (login, dialogs, group choice, each dashboard page at 1280 and 480 wide, the
# end-to-end runs that sign in to the stand-in through the real screens) to the
# folder given (default: ./screenshots). A screenshot is taken once its page
# has loaded and laid out (tests/support/screenshot.h); one that does not
# settle fails its test.
#
# The tests run as the suite runs them: through ctest (with the stand-in's
# template database, environment and time limits) on Qt's offscreen platform,
# which draws the widgets exactly as an X server (Xvfb) does.
# ORVEX_JOBS: how many compilers and tests run at once (default: one per CPU).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-screenshots}")"
jobs="${ORVEX_JOBS:-$(nproc)}"
mkdir -p "$out"

scripts/install-deps.sh
# Configuring reads the test sources again, so a test that starts taking
# screenshots joins the tour.
cmake --preset dev >/dev/null
cmake --build --preset dev -- -j"$jobs"

steps=$(ctest --preset dev -N -L '^screenshots$' | sed -n 's/^ *Test *#[0-9]*: //p')
if ! grep -q '^tst_' <<<"$steps"; then
  echo "no test carries the label \"screenshots\" (tests/CMakeLists.txt)" >&2
  exit 1
fi
echo "Tour steps: $(grep '^tst_' <<<"$steps" | tr '\n' ' ')"
status=0
ORVEX_SCREENSHOT_DIR="$out" ctest --preset dev -L '^screenshots$' -j"$jobs" \
  --output-log "$out/tour.log" || status=$?
echo "Screenshots written to $out ($(find "$out" -maxdepth 1 -name '*.png' | wc -l) images):"
ls "$out"
if ((status != 0)); then
  echo "some tour steps failed; their output is in $out/tour.log" >&2
  exit "$status"
fi
