#!/usr/bin/env bash
# Plays every play-through script under tests/scripts, the demo and the monkey with two builds of the
# program and compares their traces event for event, and the summaries the demo and the monkey print
# (all but the wall time they report); prints the first differing line of each run that differs.
# Usage: tools/compare-traces.sh BUILD_DIR_A BUILD_DIR_B   (build folders holding host/fairyday and assets/)
# Exit status: 0 when every trace is identical, 1 when one differs, 2 for bad arguments.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 BUILD_DIR_A BUILD_DIR_B" >&2
  exit 2
fi
scripts="$(cd "$(dirname "$0")/.." && pwd)/tests/scripts"
builds=()
for b in "$1" "$2"; do
  b="$(cd "$b" && pwd)" || exit 2
  [[ -x "$b/host/fairyday" && -d "$b/assets" ]] || { echo "$b: no host/fairyday or assets/" >&2; exit 2; }
  builds+=("$b")
done
store_tool="$(find "${builds[0]}" -name fairyday-store -type f -perm -u+x | head -n 1)"
[[ -n "$store_tool" ]] || { echo "${builds[0]}: no fairyday-store built" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Each run: NAME | store settings (KEY=VALUE, or @RUN to start from the store another run left) | flags.
runs=(
  "front_playthrough||--script front_playthrough.txt"
  "music_off_playthrough||--script music_off_playthrough.txt"
  "collect_things_playthrough||--start Scene_Loading --script collect_things_playthrough.txt"
  "wakeup_playthrough|level=1 coin=7|--start Scene_Loading --script wakeup_playthrough.txt"
  "doctor_playthrough|level=2|--start Scene_Loading --script doctor_playthrough.txt"
  "doctor_video|level=2|--start Scene_Loading --script doctor_video.txt"
  "doctor_again|@doctor_playthrough COINS+40|--start Scene_Loading --script doctor_again.txt"
  "open_house_playthrough|level=3|--start Scene_Loading --script open_house_playthrough.txt"
  "sleeping_playthrough|level=4|--start Scene_Loading --script sleeping_playthrough.txt"
  "voice_back||--script voice_back.txt"
  "demo||--demo"
  "demo_seed7||--demo --seed 7"
  "monkey||--monkey 3000"
)

play() {  # BUILD SIDE NAME SETTINGS FLAGS
  local build="$1" dir="$work/$2/$3" settings="$4" flags="$5"
  mkdir -p "$dir"
  for s in $settings; do
    case "$s" in
      @*) cp "$work/$2/${s#@}/progress.db" "$dir/progress.db" ;;
      *+*) "$store_tool" --store "$dir/progress.db" add "${s%%+*}" "${s#*+}" >/dev/null ;;
      *=*) "$store_tool" --store "$dir/progress.db" set "${s%%=*}" "${s#*=}" >/dev/null ;;
    esac
  done
  local args=()
  read -r -a args <<<"$flags"
  for i in "${!args[@]}"; do [[ "${args[$i]}" == *.txt ]] && args[$i]="$scripts/${args[$i]}"; done
  (cd "$dir" && FAIRYDAY_ASSETS="$build/assets" "$build/host/fairyday" --headless "${args[@]}" \
    --trace "$dir/trace.jsonl" --store "$dir/progress.db" >"$dir/printed" 2>"$dir/stderr") ||
    echo "exit $?" >>"$dir/trace.jsonl"
  sed -E 's/\([0-9.]+ s of wall time\)//' "$dir/printed" >"$dir/stdout"
}

status=0
for run in "${runs[@]}"; do
  IFS='|' read -r name settings flags <<<"$run"
  play "${builds[0]}" a "$name" "$settings" "$flags"
  play "${builds[1]}" b "$name" "$settings" "$flags"
  a="$work/a/$name/trace.jsonl" b="$work/b/$name/trace.jsonl"
  if cmp -s "$a" "$b" && cmp -s "$work/a/$name/stdout" "$work/b/$name/stdout"; then
    printf '%-28s identical (%s events)\n' "$name" "$(wc -l <"$a")"
    if grep -q '^exit ' "$a"; then
      status=1
      printf '  but both runs failed: %s %s\n' "$(grep '^exit ' "$a")" "$(head -c 300 "$work/a/$name/stderr")"
    fi
  else
    status=1
    line="$( (cmp "$a" "$b" 2>&1 || true) | sed -n 's/.* line \([0-9]*\).*/\1/p')"
    if [[ -z "$line" ]]; then
      printf '%-28s differs (one trace ends early, or the printed summary differs)\n' "$name"
      line="$(($(wc -l <"$a") < $(wc -l <"$b") ? $(wc -l <"$a") + 1 : $(wc -l <"$b") + 1))"
    else
      printf '%-28s differs at event %s\n' "$name" "$line"
    fi
    # Long events (node trees) are shown around their first differing character.
    char="$( (cmp <(sed -n "${line}p" "$a") <(sed -n "${line}p" "$b") 2>&1 || true) |
      sed -n 's/.* byte \([0-9]*\).*/\1/p')"
    from=$((${char:-1} > 200 ? ${char:-1} - 200 : 1))
    printf '  A: %s\n  B: %s\n' "$(sed -n "${line}p" "$a" | cut -c"$from"-$((from + 400)))" \
      "$(sed -n "${line}p" "$b" | cut -c"$from"-$((from + 400)))"
  fi
done
exit $status
