#!/usr/bin/env bash
# Installs the Debian packages listed in tools/debian-packages.txt that are missing, then configures
# and builds the project with the given preset: everything, or only the targets named after it.
# A full build (no targets, as ./test asks) or the web preset also needs the browser build's tools:
# the packages in tools/web/debian-packages.txt, the npm package of the browser tests (cached outside
# the clone) and the static WebAssembly libraries (tools/web/deps.sh, built once: 5 to 8 minutes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
shift || true
targets=("$@")

lists=("$root/tools/debian-packages.txt")
web=0
if [ "$preset" = web ] || [ ${#targets[@]} -eq 0 ]; then
  web=1
  lists+=("$root/tools/web/debian-packages.txt")
fi
mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)' | sort -u)
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "setup: these Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cd "$root"
if [ $web -eq 1 ]; then
  # npm comes with the nodejs package, not as a package of its own.
  command -v npm >/dev/null || { echo "setup: npm is missing (it comes with nodejs 20 or later)" >&2; exit 1; }
  tools/web/node-modules.sh >/dev/null
  web_prefix=$(tools/web/deps.sh)
fi
if [ "$preset" = web ]; then
  cmake --preset web -DFAIRYDAY_WEB_PREFIX="$web_prefix" >/dev/null
else
  cmake --preset "$preset" >/dev/null
fi
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build --preset "$preset" -j "$(nproc)" --target "${targets[@]}"
else
  cmake --build --preset "$preset" -j "$(nproc)"
fi
