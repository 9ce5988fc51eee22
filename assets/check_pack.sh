#!/usr/bin/env bash
# Checks a built asset pack: every manifest name is there and not empty, every picture has a sane size
# (a trimmed PNG's whole size, recorded in it, and its crop inside it; gen/trim.py),
# backgrounds and canvas-sized pictures are exactly 640 x 1096, pressed pictures match their normal ones,
# sounds decode at their kind's loudness (loudness.txt) with their peaks under its limit and nothing
# clipped, every sound the generator makes (every voice line) is in the manifest and the pack, and
# particle files are well-formed property lists.
# Usage: check_pack.sh PACK_DIR [ASSETS_SOURCE_DIR]
set -u
pack=${1:?usage: check_pack.sh PACK_DIR [ASSETS_SOURCE_DIR]}
src=${2:-$(cd "$(dirname "$0")" && pwd)}
identify=$(command -v /usr/bin/identify || command -v identify)
fail=0
bad() { echo "check_pack: $*" >&2; fail=1; }

names() { grep -v '^#' "$1" | sed '/^[[:space:]]*$/d'; }
# The manifest, with the cards and lines that the table of levels names.
listed=$(names "$src/manifest.txt"; python3 -B "$src/gen/levels.py")
manifest() { printf '%s\n' "$listed"; }

declare -A canvas kind level
while read -r n k; do kind[$n]=$k; done < <(python3 -B "$src/gen/sounds.py")
while read -r k v; do level[$k]=$v; done < <(sed 's/#.*//; /^[[:space:]]*$/d' "$src/loudness.txt")
tolerance=${level[tolerance]:-1.5}
ceiling=${level[peak]:-0}
while read -r n; do canvas[$n]=1; done < <(names "$src/canvas_sized.txt")

count=0
declare -A size
while read -r n; do
  count=$((count + 1))
  f="$pack/$n"
  if [[ ! -s $f ]]; then bad "missing or empty: $n"; continue; fi
  case $n in
    *.png|*.jpg)
      wh=$("$identify" -format '%W %H %w %h %X %Y' "$f[0]" 2>/dev/null) || { bad "unreadable picture: $n"; continue; }
      read -r w h cw ch cx cy <<<"$wh"
      (( cx >= 0 && cy >= 0 && cx + cw <= w && cy + ch <= h )) || bad "$n: its crop ${cw}x${ch}${cx}${cy} lies outside ${w}x${h}"
      size[$n]="$w $h"
      if [[ $n == *.jpg || -n ${canvas[$n]:-} ]]; then
        [[ $w == 640 && $h == 1096 ]] || bad "$n is ${w}x${h}, must be 640x1096"
      elif (( w < 16 || h < 16 || w > 640 || h > 1096 )); then
        bad "$n has an odd size ${w}x${h}"
      fi
      [[ $n == *.png ]] && ! head -c 8 "$f" | od -An -tx1 | grep -q '89 50 4e 47' && bad "$n is not a PNG"
      ;;
    *.mp3)
      d=$(soxi -D "$f" 2>/dev/null) || { bad "undecodable sound: $n"; continue; }
      awk -v d="$d" 'BEGIN { exit !(d > 0.03 && d < 60) }' || bad "$n lasts $d s"
      k=${kind[$n]:-}
      want=${level[$k]:-}
      if [[ -z $want ]]; then bad "$n has no loudness target (kind '${k:-none}')"; continue; fi
      stats=$(sox "$f" -n stats 2>&1)
      rms=$(awk '/^RMS lev dB/ { print $4 }' <<<"$stats")
      peak=$(awk '/^Pk lev dB/ { print $4 }' <<<"$stats")
      flat=$(awk '/^Flat factor/ { print $3 }' <<<"$stats")
      awk -v r="$rms" -v w="$want" -v t="$tolerance" 'BEGIN { exit !(r != "" && r - w <= t && w - r <= t) }' ||
        bad "$n is at ${rms:-?} dB RMS, its kind ($k) wants $want +-$tolerance dB"
      awk -v p="$peak" -v c="$ceiling" 'BEGIN { exit !(p != "" && p < c) }' || bad "$n peaks at ${peak:-?} dBFS, above $ceiling"
      awk -v f="$flat" 'BEGIN { exit !(f != "" && f == 0) }' || bad "$n is clipped (flat factor ${flat:-?})"
      [[ $k == music ]] && ! awk -v d="$d" 'BEGIN { exit !(d >= 15 && d <= 40) }' && bad "$n is a tune of $d s, want 15 to 40"
      ;;
    *.plist)
      grep -q '<plist' "$f" && grep -q '</dict>' "$f" || bad "$n is not a property list"
      ;;
    *.ttf|*.otf)
      [[ -s "$f.LICENSE.txt" ]] || bad "no licence beside $n"
      ;;
  esac
done < <(manifest)

for n in "${!size[@]}"; do
  if [[ $n == *_p.png ]]; then
    base=${n%_p.png}.png
    [[ -n ${size[$base]:-} && ${size[$base]} != "${size[$n]}" ]] && bad "$n is ${size[$n]}, its normal picture ${size[$base]}"
  fi
done
# Every sound the generator knows (every voice line the game speaks) must be in the manifest, and so in the pack.
for n in "${!kind[@]}"; do grep -qx "$n" <(manifest) || bad "the sound $n (${kind[$n]}) is not in the manifest"; done
for n in "${!canvas[@]}"; do grep -qx "$n" <(manifest) || bad "canvas_sized.txt names $n, not in the manifest"; done
m=$(sed -n 's/^m_bg\.mp3$/x/p' <(manifest))
[[ -n $m ]] && { d=$(soxi -D "$pack/m_bg.mp3" 2>/dev/null || echo 0); awk -v d="$d" 'BEGIN { exit !(d >= 15 && d <= 30) }' || bad "m_bg.mp3 lasts $d s, want 15 to 30"; }

if (( fail )); then echo "check_pack: FAILED ($count names checked in $pack)" >&2; exit 1; fi
echo "check_pack: ok, $count files in $pack"
