#!/usr/bin/env bash
# Builds the asset pack twice from scratch into temporary folders (the second time in another time
# zone) and compares the two byte for byte. Exits non-zero naming every file that differs.
# Usage: check_reproducible.sh [pack.py options, e.g. --sox PATH --convert PATH]
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
python=$(command -v /usr/bin/python3 || command -v python3)
convert=$(command -v /usr/bin/convert || command -v convert)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pack-repro.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

make_pack() { # folder jobs
  "$python" -B "$src/gen/pack.py" --out "$tmp/$1" --work "$tmp/$1-work" --manifest "$src/manifest.txt" \
    --jobs "$2" --convert "$convert" "${@:3}" >/dev/null
}
make_pack a 2 "$@"
TZ=Pacific/Kiritimati make_pack b 2 "$@"

differ=0
while IFS= read -r -d '' f; do
  n=${f#"$tmp/a/"}
  if [[ ! -f $tmp/b/$n ]]; then echo "check_reproducible: only in the first build: $n" >&2; differ=1
  elif ! cmp -s "$f" "$tmp/b/$n"; then echo "check_reproducible: differs: $n" >&2; differ=1; fi
done < <(find "$tmp/a" -type f -print0 | sort -z)
while IFS= read -r -d '' f; do
  n=${f#"$tmp/b/"}
  [[ -f $tmp/a/$n ]] || { echo "check_reproducible: only in the second build: $n" >&2; differ=1; }
done < <(find "$tmp/b" -type f -print0 | sort -z)

count=$(find "$tmp/a" -type f | wc -l)
if (( differ )); then echo "check_reproducible: FAILED, two builds of the pack differ" >&2; exit 1; fi
echo "check_reproducible: ok, $count files byte-identical in two builds"
