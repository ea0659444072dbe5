#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the project differs from what clang-format makes
# of it with the repository's .clang-format: scripts/check_format.sh [--fix]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find bench fuzz gridfill paddock platform tests tools \
    -name '*.cpp' -o -name '*.h' | sort)
fi
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# clang-format names each place it would change as "FILE:LINE:COLUMN: error: ...".
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) && status=0 || status=$?
if ((status != 0)); then
  echo "Not formatted as .clang-format says (scripts/check_format.sh --fix mends them):" >&2
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' <<<"$report" | sort -u >&2
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
