#!/usr/bin/env python3
"""Draws the page's pictures from the game's own art in the asset pack: the splash's title and the
icons (home screen, maskable, apple-touch, favicon), all cut from Home's picture as the game draws it.
The pack's pictures are cut to what shows; each keeps its whole size and its place in it (vpAg and oFFs,
ImageMagick's page geometry), and every layer is placed by that.

    make_icons.py --pack build-web/assets --out build-web/page-art --convert /usr/bin/convert
"""

import argparse
import os
import subprocess
import sys

# Home's picture as the game draws it at rest, back to front: the background, the girl (her body, then
# her eyes and parts in the order Home adds them) and the title's words. Every layer is a picture of the
# whole 640 x 1096 canvas (cut, with its place kept).
HOME_LAYERS = ["sh_bg.jpg", "sh_girl.png", "sh_eyes_open.png", "sh_hairs.png", "sh_lips.png", "sh_arms.png",
               "sh_dress.png"]
TITLE_LAYERS = ["sh_name_1.png", "sh_name_2.png", "sh_name_3.png"]
# The girl's face on Home, as a square of the canvas from its top-left corner (x, y, side).
FACE = (64, 396, 256)
# The sky's colour behind the maskable icon's safe zone.
SKY = "#cfe8fb"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--convert", default="convert")
    parser.add_argument("--pngquant", help="quantises the icons (the page sends them too)")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    def layers(names):
        files = [os.path.join(options.pack, n) for n in names]
        missing = [f for f in files if not os.path.isfile(f)]
        if missing:
            sys.exit(f"make_icons: {', '.join(missing)} missing: build the asset pack first")
        # Each layer at its page offset, on the first layer's page (the whole canvas).
        return ["-background", "none"] + files + ["-layers", "flatten"]

    def run(args, name):
        target = os.path.join(options.out, name)
        # -strip: no dates or tool names inside, so the same pack gives the same bytes.
        subprocess.run([options.convert] + args + ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time", target],
                       check=True)
        if options.pngquant and name != "title.png":
            subprocess.run([options.pngquant, "--quality", "0-100", "--speed", "1", "--strip", "--force", "--output", target,
                            "--", target], check=True)

    x, y, side = FACE
    face = layers(HOME_LAYERS) + ["-crop", f"{side}x{side}+{x}+{y}", "+repage"]
    for size, name in ((512, "icon-512.png"), (192, "icon-192.png"), (180, "apple-touch-icon.png"),
                       (48, "favicon.png")):
        run(face + ["-resize", f"{size}x{size}"], name)
    # Maskable: the face within the middle 80 %, which every mask shape keeps.
    run(["-size", "512x512", f"xc:{SKY}", "("] + face + ["-resize", "400x400", ")", "-gravity", "center",
        "-composite"], "icon-maskable-512.png")
    # The splash's title: the three words, trimmed, in 128 colours (small enough to sit inside the page).
    run(layers(TITLE_LAYERS) + ["-trim", "+repage", "-colors", "128", "-define", "png:format=png8"], "title.png")


if __name__ == "__main__":
    main()
