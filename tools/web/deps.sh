#!/usr/bin/env bash
# Builds the static WebAssembly libraries the browser build links (SDL2, SDL2_image, SDL2_mixer,
# freetype, SDL2_ttf, pugixml) from Debian's source packages with Debian's emscripten, once per set of
# versions, into a cache outside the clone. Prints the install prefix (and nothing else) on standard
# output; progress and errors go to standard error.
#
#   tools/web/deps.sh            build if needed, print the prefix
#   tools/web/deps.sh --refresh  refresh the private source index first (new Debian point release)
#   tools/web/deps.sh --rebuild  build again even when the cache holds this key
#
# Cache (FAIRYDAY_WEB_CACHE, default ${XDG_CACHE_HOME:-$HOME/.cache}/fairyday-web):
#   apt/                      private sources list, index and apt cache; the system's apt is untouched
#   downloads/                source packages as fetched (.dsc, .orig, .debian)
#   <key>/prefix/             include/, lib/*.a, lib/cmake/, lib/pkgconfig/
#   <key>/versions.txt        what the key stands for; <key>/complete marks a finished build
#   current -> <key>          the last key built or found
# A build that fails leaves its logs in <key>.work/logs/ and is never taken for a finished one.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache_root=${FAIRYDAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fairyday-web}
refresh=0
rebuild=0
for arg in "$@"; do
  case $arg in
    --refresh) refresh=1 ;;
    --rebuild) rebuild=1 ;;
    *) echo "deps.sh: unknown option '$arg' (use --refresh or --rebuild)" >&2; exit 2 ;;
  esac
done

say() { echo "web deps: $*" >&2; }
die() { echo "web deps: FAILED: $*" >&2; exit 1; }

# The source packages, in build order (SDL2_ttf needs freetype and SDL2).
packages=(libsdl2 freetype pugixml libsdl2-image libsdl2-mixer libsdl2-ttf)

missing=()
for tool in emcc emcmake emar cmake ninja apt-get apt-cache dpkg-source dpkg-query flock sha256sum; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -d /usr/share/nodejs/acorn ] || missing+=("node-acorn (/usr/share/nodejs/acorn)")
if [ ${#missing[@]} -gt 0 ]; then
  die "missing ${missing[*]}; install the packages in $here/debian-packages.txt"
fi
export NODE_PATH=/usr/share/nodejs

mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9 || die "cannot lock $cache_root/.lock"

# --- A private apt: one deb-src line on the system's own Debian mirror. --------------------------
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || die "cannot tell the Debian release from /etc/os-release"
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  # deb822 stanzas: the first URI of a stanza whose suites include the release itself.
  mirror=$(awk -v s="$suite" '
    BEGIN { RS = ""; FS = "\n" }
    { uri = ""; ok = 0
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^URIs:/) { split($i, a, /[ \t]+/); uri = a[2] }
        if ($i ~ /^Suites:/) { n = split($i, b, /[ \t]+/); for (j = 2; j <= n; j++) if (b[j] == s) ok = 1 }
      }
      if (ok && uri != "") { print uri; exit } }' "$f")
  [ -n "$mirror" ] && break
done
if [ -z "$mirror" ]; then
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    mirror=$(awk -v s="$suite" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { if ($(i+1) == s) { print $i; exit } } }' "$f")
    [ -n "$mirror" ] && break
  done
fi
[ -n "$mirror" ] || die "no Debian mirror for '$suite' in the system's apt sources"

apt_dir=$cache_root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
list_line="deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"
if [ "$(cat "$apt_dir/sources.list" 2>/dev/null)" != "$list_line" ]; then
  echo "$list_line" >"$apt_dir/sources.list"
  refresh=1
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Dir::Etc::Preferences=/dev/null
  -o Dir::Etc::PreferencesParts=/dev/null -o Debug::NoLocking=1)
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

apt_update() {
  say "refreshing the source index ($list_line)"
  apt-get "${apt_opts[@]}" -q update >"$apt_dir/update.log" 2>&1 ||
    { cat "$apt_dir/update.log" >&2; die "apt-get update on the private sources list"; }
}
compgen -G "$apt_dir/lists/*Sources*" >/dev/null || refresh=1
[ $refresh -eq 1 ] && apt_update

source_version() {
  local best="" v
  for v in $(apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }'); do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done
  echo "$best"
}

# --- The key: emscripten's version, every source version and this recipe. ------------------------
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc --version | head -n1)
manifest="emscripten $emscripten_version"$'\n'
declare -A version
for p in "${packages[@]}"; do
  version[$p]=$(source_version "$p")
  [ -n "${version[$p]}" ] || die "no source package '$p' in $list_line"
  manifest+="$p ${version[$p]}"$'\n'
done
manifest+="recipe $(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"$'\n'
key="emscripten-${emscripten_version%%~*}-$(printf '%s' "$manifest" | sha256sum | cut -c1-12)"
out=$cache_root/$key
prefix=$out/prefix

if [ $rebuild -eq 0 ] && [ -f "$out/complete" ]; then
  ln -sfn "$key" "$cache_root/current"
  say "cached: $out"
  echo "$prefix"
  exit 0
fi

# --- Build. ---------------------------------------------------------------------------------------
started=$(date +%s)
say "building $key (sources from $mirror)"
rm -rf "$out" "$out.work"
work=$out.work
mkdir -p "$work/src" "$work/build" "$work/logs" "$cache_root/downloads" "$prefix"
jobs=$(nproc)
# Only the libraries built here, never the machine's own, may satisfy a pkg-config look-up.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH='' PKG_CONFIG_SYSROOT_DIR=''

fetch() {
  local p=$1 v=${version[$1]} dir=$cache_root/downloads/$1_${version[$1]#*:}
  local dsc=$dir/${p}_${v#*:}.dsc
  if [ ! -f "$dir/done" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    if ! (cd "$dir" && apt-get "${apt_opts[@]}" -q source --download-only "$p=$v") >"$work/logs/$p.fetch.log" 2>&1; then
      # The mirror may have moved on to a newer point release since the index was fetched.
      apt_update
      (cd "$dir" && apt-get "${apt_opts[@]}" -q source --download-only "$p=$v") >"$work/logs/$p.fetch.log" 2>&1 ||
        { tail -n 30 "$work/logs/$p.fetch.log" >&2; die "apt-get source $p=$v"; }
    fi
    touch "$dir/done"
  fi
  dpkg-source --no-check -x "$dsc" "$work/src/$p" >"$work/logs/$p.unpack.log" 2>&1 ||
    { tail -n 30 "$work/logs/$p.unpack.log" >&2; die "dpkg-source -x $dsc"; }
}

# Runs one step of a package's build with its output in logs/<package>.log, and shows the end of that
# log when the step fails.
step() {
  local name=$1 what=$2
  shift 2
  if ! "$@" >>"$work/logs/$name.log" 2>&1; then
    echo "---- last lines of $work/logs/$name.log ----" >&2
    tail -n 40 "$work/logs/$name.log" >&2
    die "$what $name (whole log: $work/logs/$name.log)"
  fi
}

# Built for size: the page sends every byte of the wasm before the game's first frame.
common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_C_FLAGS_MINSIZEREL=-Oz -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

declare -A before_configure
build() {
  local p=$1
  shift
  local t0
  t0=$(date +%s)
  fetch "$p"
  [ -z "${before_configure[$p]:-}" ] || "${before_configure[$p]}"
  step "$p" configuring emcmake cmake -S "$work/src/$p" -B "$work/build/$p" "${common[@]}" "$@"
  step "$p" building cmake --build "$work/build/$p" -j "$jobs"
  step "$p" installing cmake --install "$work/build/$p"
  say "  $p ${version[$p]} ($(($(date +%s) - t0)) s)"
}

# No threads: a threaded build needs SharedArrayBuffer, which only cross-origin-isolated pages get.
# Only what the game uses: no joystick, haptic, sensor, power or locale, no dynamic loading, and no
# software renderer (the page draws with WebGL; SDL's own fallback would only add code), and SDL's own
# iconv rather than the C library's, whose tables of East Asian code pages alone are 160 KB.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF \
  -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF \
  -DSDL_SYSTEM_ICONV=OFF "-DCMAKE_C_FLAGS=-DSDL_VIDEO_RENDER_SW=0"
# FreeType with the modules the game's fonts need (TrueType and CFF outlines, drawn smooth): its list
# of modules is the one place that pulls a driver in. Left out too: compressed and variable fonts,
# colour layers, BDF properties, the glyph-name list (the fonts have character maps) and the automatic
# hinter's East Asian and Indic scripts.
freetype_modules() {
  local option
  for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
    TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF AF_CONFIG_OPTION_CJK \
    AF_CONFIG_OPTION_INDIC; do
    sed -i "s|^#define $option\$|/* $option: not in the page's build */|" \
      "$work/src/freetype/include/freetype/config/ftoption.h"
  done
  cat >"$work/src/freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
}
before_configure[freetype]=freetype_modules
build freetype -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
# The game is built with -fexceptions (JavaScript-based exceptions: this emscripten ships no wasm-exception
# runtime); its one C++ dependency is built the same way.
build pugixml -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-fexceptions
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

for lib in libSDL2.a libfreetype.a libpugixml.a libSDL2_image.a libSDL2_mixer.a libSDL2_ttf.a; do
  [ -f "$prefix/lib/$lib" ] || die "the build finished without $prefix/lib/$lib"
done
printf '%s' "$manifest" >"$out/versions.txt"
rm -rf "$work"
touch "$out/complete"
ln -sfn "$key" "$cache_root/current"
say "built $key in $(($(date +%s) - started)) s"
echo "$prefix"
