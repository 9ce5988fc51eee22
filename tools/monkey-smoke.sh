#!/usr/bin/env bash
# A short monkey under the sanitizers for CI: a few seeds over the store presets, start screens and
# stand-in cards in memory, and one on a store file, side by side.
#   tools/monkey-smoke.sh PROGRAM [EVENTS]
set -euo pipefail
program=$1
events=${2:-15000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
for seed in 1 2 3; do
  "$program" --monkey "$events" --seed "$seed" &
  pids+=($!)
done
"$program" --monkey "$events" --seed 4 --store "$work/progress.db" &
pids+=($!)
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
