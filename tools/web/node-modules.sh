#!/usr/bin/env bash
# Installs the browser tests' npm packages (package-lock.json here, exactly) into a cache outside the
# clone, once per lock file, and prints the node_modules folder (and nothing else) on standard output.
# Cache: ${FAIRYDAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fairyday-web}/npm/<hash of the lock file>/
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache_root=${FAIRYDAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fairyday-web}
die() { echo "web npm: FAILED: $*" >&2; exit 1; }

command -v npm >/dev/null || die "npm is missing; it comes with the nodejs package (tools/web/debian-packages.txt)"
key=$(cat "$here/package.json" "$here/package-lock.json" | sha256sum | cut -c1-16)
dir=$cache_root/npm/$key
if [ ! -f "$dir/complete" ]; then
  mkdir -p "$cache_root"
  exec 9>"$cache_root/.npm-lock"
  flock 9 || die "cannot lock $cache_root/.npm-lock"
  if [ ! -f "$dir/complete" ]; then
    echo "web npm: installing $(tr -d '\n ' <"$here/package.json" | grep -o '"dependencies":{[^}]*}') into $dir" >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$here/package.json" "$here/package-lock.json" "$dir/"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >&2) || die "npm ci in $dir"
    touch "$dir/complete"
  fi
fi
echo "$dir/node_modules"
