#!/usr/bin/env bash
# Contact sheets of a built pack, to check that the style holds together:
#   OUT/contact_small.png  every picture cut to its content (pressed images left out)
#   OUT/contact_canvas.png every canvas-sized picture and background, shrunk
# Usage: contact_sheet.sh PACK_DIR OUT_DIR
set -eu
pack=${1:?usage: contact_sheet.sh PACK_DIR OUT_DIR}
out=${2:?usage: contact_sheet.sh PACK_DIR OUT_DIR}
src=$(cd "$(dirname "$0")/.." && pwd)
montage=$(command -v /usr/bin/montage || command -v montage)
mkdir -p "$out"
canvas=$(grep -v '^#' "$src/canvas_sized.txt")
cd "$pack"
small=$(ls *.png | grep -v '_p\.png$' | grep -vxF "$canvas")
"$montage" -background '#cfc6d6' -font DejaVu-Sans -label '%f' -pointsize 9 -geometry 110x110+4+4 -tile 12x $small "$out/contact_small.png"
"$montage" -background '#cfc6d6' -font DejaVu-Sans -label '%f' -pointsize 10 -geometry 128x219+4+4 -tile 12x $canvas *.jpg "$out/contact_canvas.png"
echo "$out/contact_small.png $out/contact_canvas.png"
