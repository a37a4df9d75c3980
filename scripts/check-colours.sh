#!/usr/bin/env bash
# House rule: style sheets take their colours from the theme's tokens (see
# src/core/theme/app_theme.h: cssColor, themed), never as literals.
set -euo pipefail
cd "$(dirname "$0")/.."
if git ls-files -z 'src/*.cpp' 'src/*.h' ':!src/core/theme/*' |
    xargs -0 grep -nE '#[0-9A-Fa-f]{6}\b|rgba?\([0-9]'; then
  echo "Colour literals above: use the theme's tokens instead." >&2
  exit 1
fi
