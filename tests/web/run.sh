#!/usr/bin/env bash
# Builds the page with the web preset, then plays it in headless Chromium against the desktop program.
#   tests/web/run.sh <desktop fairyday program> <its asset pack folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$1
pack=$2

missing=()
for tool in emcc node npm cmake ninja; do command -v "$tool" >/dev/null || missing+=("$tool"); done
[ -x "${FAIRYDAY_CHROMIUM:-/usr/bin/chromium}" ] || missing+=("chromium")
if [ ${#missing[@]} -gt 0 ]; then
  echo "web test: FAILED: missing ${missing[*]}; run tools/setup.sh as root (tools/web/debian-packages.txt)" >&2
  exit 1
fi

prefix=$("$root/tools/web/deps.sh")
modules=$("$root/tools/web/node-modules.sh")
cd "$root"
mkdir -p build-web
# Two test runs (./test and ./test asan) share build-web/.
exec 9>build-web/.test-lock
flock 9
start=$(date +%s)
cmake --preset web -DFAIRYDAY_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "figure: web build $(( $(date +%s) - start )) s"
# The page's own sounds, as the phone plays them: every line heard as itself, every tune sounding at once.
python3 -B assets/check_sound.py build-web/page-assets

out=$(mktemp -d "${TMPDIR:-/tmp}/fairyday-web-test-XXXXXX")
status=0
node tests/web/browser_playthrough.cjs --page build-web --program "$program" --pack "$pack" --scripts tests \
  --modules "$modules" --out "$out" --chromium "${FAIRYDAY_CHROMIUM:-/usr/bin/chromium}" || status=$?
if [ $status -eq 0 ]; then rm -rf "$out"; else echo "web test: pictures and traces kept in $out" >&2; fi
exit $status
