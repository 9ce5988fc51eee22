#!/usr/bin/env bash
# A part of the page's pack is enough for the screens that use it: the program plays SCRIPT with only
# the files the LISTs name (tools/web/*-pack.txt), and nothing may be missing while the running screen
# is one of SCREENS (comma-separated). (The page loads the parts one after another; a file asked for too
# early would be missing for the whole run.)
#   tests/web/pack_part.sh <fairyday program> <asset pack folder> SCRIPT SCREENS LIST...
set -euo pipefail
program=$(realpath "$1")
pack=$(realpath "$2")
script=$(realpath "$3")
screens=$4
shift 4
work=$(mktemp -d "${TMPDIR:-/tmp}/fairyday-pack-part-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets"
python3 - "$pack" "$work/assets" "$@" <<'PY'
import fnmatch, os, shutil, sys
pack, out = sys.argv[1:3]
names = os.listdir(pack)
for listing in sys.argv[3:]:
    for line in open(listing, encoding="utf-8"):
        line = line.strip()
        if line and not line.startswith("#"):
            for name in fnmatch.filter(names, line):
                shutil.copyfile(os.path.join(pack, name), os.path.join(out, name))
PY
cd "$work"
FAIRYDAY_ASSETS="$work/assets" "$program" --headless --ads sim --script "$script" --trace trace.jsonl
python3 - trace.jsonl "$screens" "$script" <<'PY'
import json, sys
trace, screens, script = sys.argv[1], sys.argv[2].split(","), sys.argv[3]
inside, seen, missing = True, [], []
for line in open(trace, encoding="utf-8"):
    event = json.loads(line)
    if event["ev"] == "scene" and event["op"] in ("run", "replace", "push"):
        inside = event["scene"] in screens
        if inside and event["scene"] not in seen:
            seen.append(event["scene"])
    if event["ev"] == "missing" and inside:
        missing.append(event["file"])
absent = [s for s in screens if s not in seen]
if missing:
    sys.exit(f"pack part: FAILED: {', '.join(sorted(set(missing)))} asked for but not in the part's lists")
if absent:
    sys.exit(f"pack part: FAILED: {script} never reached {', '.join(absent)}")
print(f"pack part: {', '.join(seen)} asked for nothing outside the lists")
PY
