#!/usr/bin/env bash
# Runs clang-tidy (the checks of the root .clang-tidy, every one an error) on
# the C++ files changed since a base commit: each changed .cpp file under
# src/, host/, standin/ and tests/, and for each changed header the .cpp files
# of those folders that include it directly. Files the build does not compile
# (the Windows-only ones in a Linux build) are left out.
#
# Usage: scripts/check-tidy.sh [build folder]   (default: build/dev)
#   The build must be finished: its compile_commands.json names the
#   precompiled headers each command reads.
#
# Environment:
#   ORVEX_TIDY_BASE  the commit to compare with (default: HEAD~1, the first
#                    parent, so a merge is checked for all it brings in);
#                    nothing is checked when it does not exist
#   ORVEX_TIDY_ALL=1 every file of those folders instead of the changed ones
#   ORVEX_JOBS       parallel clang-tidy processes (default: every core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(realpath -m "${1:-build/dev}")"
base="${ORVEX_TIDY_BASE:-HEAD~1}"
jobs="${ORVEX_JOBS:-$(nproc)}"
folders=(src host standin tests)

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: $build/compile_commands.json is missing: configure and build first" >&2
  exit 1
fi

candidates=()
if [ "${ORVEX_TIDY_ALL:-0}" = 1 ]; then
  mapfile -t candidates < <(git ls-files -- "${folders[@]/%//*.cpp}")
else
  if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
    echo "check-tidy: no commit $base to compare with; nothing checked"
    exit 0
  fi
  # Against the merge base: on a branch, only what the branch changed; files
  # changed but not committed yet are included.
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" \
    -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
  headers=()
  for file in "${changed[@]}"; do
    case "$file" in
      *.cpp) candidates+=("$file") ;;
      *.h) headers+=("$file") ;;
    esac
  done
  if ((${#headers[@]})); then
    # Every quoted include of the tree's .cpp files; an include names a
    # changed header when the header's path ends with the included name.
    while IFS= read -r line; do
      file=${line%%:*}
      included=${line#*:}
      included=${included#*\"}
      included=${included%%\"*}
      for header in "${headers[@]}"; do
        if [[ $header == "$included" || $header == */"$included" ]]; then
          candidates+=("$file")
        fi
      done
    done < <(git grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+\.h"' -- "${folders[@]/%//*.cpp}")
  fi
fi

# Only the files of this build, each once.
mapfile -t compiled < <(python3 - "$build/compile_commands.json" <<'EOF'
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.normpath(os.path.join(entry["directory"], entry["file"])))
EOF
)
declare -A in_build=()
for file in "${compiled[@]}"; do in_build[$file]=1; done
declare -A chosen=()
for file in "${candidates[@]}"; do
  [[ -v in_build[$root/$file] ]] && chosen[$root/$file]=1
done

if ((${#chosen[@]} == 0)); then
  echo "check-tidy: no C++ file of this build changed since $base; nothing checked"
  exit 0
fi
echo "check-tidy: ${#chosen[@]} file(s)"
start=$(date +%s)
# run-clang-tidy takes regular expressions: each path exactly.
patterns=()
for file in "${!chosen[@]}"; do
  patterns+=("^$(printf '%s' "$file" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$")
done
status=0
run-clang-tidy -p "$build" -j "$jobs" -quiet "${patterns[@]}" >"$build/clang-tidy.log" 2>&1 || status=$?
# The report without colours, run-clang-tidy's echo of each command and the
# counts of the warnings suppressed in other code.
sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" |
  grep -v -e '^clang-tidy-[0-9]* ' -e '^[0-9]* warnings* generated\.$' -e '^Suppressed [0-9]* warnings' \
    -e '^Use -header-filter=' || true
echo "check-tidy: ${#chosen[@]} file(s) in $(($(date +%s) - start)) s"
if ((status)); then
  echo "check-tidy: clang-tidy found problems (above); the full log is $build/clang-tidy.log" >&2
fi
exit "$status"
