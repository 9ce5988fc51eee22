#!/usr/bin/env bash
# Fails with the list of C++ files that drift from the committed .clang-format (fix: clang-format -i FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
drift=$(git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' |
  xargs -0 -n 16 -P "$(nproc)" sh -c 'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' _)
if [ -n "$drift" ]; then
  echo "format: these files drift from .clang-format (run clang-format -i on them):" >&2
  echo "$drift" | sort | sed 's/^/  /' >&2
  exit 1
fi
