#!/usr/bin/env bash
# Home's part of the page's pack is enough for Home: the program plays tests/web/home_only.txt with only
# the files tools/web/home-pack.txt names, and nothing may be missing. (The page loads the rest after
# Home's first frame; a file Home asked for too early would be missing for the whole run.)
#   tests/web/home_pack.sh <fairyday program> <asset pack folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
pack=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/fairyday-home-pack-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets"
python3 - "$here/../../tools/web/home-pack.txt" "$pack" "$work/assets" <<'PY'
import fnmatch, os, shutil, sys
listing, pack, out = sys.argv[1:]
names = os.listdir(pack)
for line in open(listing, encoding="utf-8"):
    line = line.strip()
    if line and not line.startswith("#"):
        for name in fnmatch.filter(names, line):
            shutil.copyfile(os.path.join(pack, name), os.path.join(out, name))
PY
cd "$work"
FAIRYDAY_ASSETS="$work/assets" "$program" --headless --ads sim --script "$here/home_only.txt" --trace trace.jsonl
if grep -q '"ev":"missing"' trace.jsonl; then
  echo "home pack: FAILED: Home asked for files that tools/web/home-pack.txt leaves out:" >&2
  grep '"ev":"missing"' trace.jsonl >&2
  exit 1
fi
if ! grep -q '"ev":"url"' trace.jsonl; then
  echo "home pack: FAILED: the script did not reach Home's buttons" >&2
  exit 1
fi
echo "home pack: Home ran $(grep -c '"ev":"sound"' trace.jsonl) sounds and asked for nothing outside its part"
