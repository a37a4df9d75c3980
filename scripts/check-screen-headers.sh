#!/usr/bin/env bash
# House rule: a screen's header reaches no network code. Screens are given
# data and callbacks (DashboardPageContext), never the HTTP client or a
# service, so no header of the widget layer (src/core/ui and every
# presentation/ folder) may include, directly or through other headers of the
# tree, the API client, its internals or the dashboard service. Their .cpp
# files may.
set -euo pipefail
cd "$(dirname "$0")/.."

forbidden='^(core/network/(api_client|streaming_body_decoder|reply_body_reader)\.h|core/network/detail/.*|features/dashboard/data/dashboard_service\.h)$'

# The tree's own includes of every header, read once: path under src/ -> list.
declare -A direct
while IFS= read -r -d '' file; do
  direct[${file#src/}]=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
done < <(git ls-files -z 'src/*.h')

status=0
while IFS= read -r -d '' file; do
  header=${file#src/}
  # Walk everything the header reaches; `via` keeps the way back for the report.
  declare -A via=([$header]=)
  queue=("$header")
  while ((${#queue[@]})); do
    current=${queue[0]}
    queue=("${queue[@]:1}")
    for next in ${direct[$current]:-}; do
      [[ -v direct[$next] && ! -v via[$next] ]] || continue
      via[$next]=$current
      if [[ $next =~ $forbidden ]]; then
        path=$next
        step=$next
        while [[ ${via[$step]} != "$header" ]]; do
          step=${via[$step]}
          path="$step -> $path"
        done
        echo "src/$header -> $path" >&2
        status=1
        continue
      fi
      queue+=("$next")
    done
  done
  unset via
done < <(git ls-files -z 'src/core/ui/*.h' 'src/*/presentation/*.h')

if ((status)); then
  echo "Screen headers above reach network code: include it in the .cpp, or pass the data in." >&2
fi
exit "$status"
