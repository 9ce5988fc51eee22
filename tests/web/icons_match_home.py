#!/usr/bin/env python3
"""The page's pictures are Home as the game draws it: the icons (512, 192, maskable, apple-touch,
favicon) are the girl's face of a headless shot of Home, and the splash's title is Home's whole title,
in its place.

    icons_match_home.py --program build/host/fairyday --pack build/assets [--convert /usr/bin/convert]

Exit status 0 when every picture matches; each mismatch is printed as FAIL with its figures.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import make_icons  # noqa: E402

# Home at rest: the girl in, the title landed at its full size, her eyes open between two blinks.
SHOT_AT = 4.0
CANVAS = (640, 1096)
# A channel counts as different beyond this; how far the mean and the share of different pixels may go
# (scaling and the title's 128 colours, nothing more).
CHANNEL_SLACK = 48
MOST_MEAN = 4.0
MOST_SHARE = 0.02


def pixels(convert, args):
    return subprocess.run([convert] + args + ["-alpha", "off", "-depth", "8", "rgb:-"], check=True,
                          stdout=subprocess.PIPE).stdout


def difference(a, b):
    if len(a) != len(b) or not a:
        return float("inf"), 1.0
    total = sum(abs(x - y) for x, y in zip(a, b))
    different = sum(1 for i in range(0, len(a), 3)
                    if max(abs(a[i + c] - b[i + c]) for c in range(3)) > CHANNEL_SLACK)
    return total / len(a), different / (len(a) // 3)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--convert", default="convert")
    parser.add_argument("--pngquant", help="as the page's build quantises its icons")
    options = parser.parse_args()
    options.program, options.pack = os.path.abspath(options.program), os.path.abspath(options.pack)
    failures = 0

    def check(what, a, b):
        nonlocal failures
        mean, share = difference(a, b)
        ok = mean <= MOST_MEAN and share <= MOST_SHARE
        failures += 0 if ok else 1
        print(f"{'ok  ' if ok else 'FAIL'} {what}: mean difference {mean:.2f} of 255, "
              f"{share * 100:.2f} % of pixels off by more than {CHANNEL_SLACK}")

    with tempfile.TemporaryDirectory(prefix="fairyday-icons-") as work:
        art = os.path.join(work, "art")
        subprocess.run([sys.executable, "-B", make_icons.__file__, "--pack", options.pack, "--out", art,
                        "--convert", options.convert] + (["--pngquant", options.pngquant] if options.pngquant else []),
                       check=True)
        script = os.path.join(work, "home.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(f"at {SHOT_AT} shot home.png\nat {SHOT_AT + 0.1} quit\n")
        subprocess.run([options.program, "--headless", "--window", f"{CANVAS[0]}x{CANVAS[1]}", "--script", script,
                        "--trace", os.path.join(work, "trace.jsonl")], check=True, cwd=work,
                       env={**os.environ, "FAIRYDAY_ASSETS": options.pack})
        home = os.path.join(work, "home.png")

        x, y, side = make_icons.FACE
        face = [home, "-crop", f"{side}x{side}+{x}+{y}", "+repage"]
        for name, size in (("icon-512.png", 512), ("icon-192.png", 192), ("apple-touch-icon.png", 180),
                           ("favicon.png", 48)):
            check(f"{name} is the girl's face on Home", pixels(options.convert, [os.path.join(art, name)]),
                  pixels(options.convert, face + ["-resize", f"{size}x{size}"]))
        inner = ["-gravity", "center", "-crop", "400x400+0+0", "+repage"]
        check("icon-maskable-512.png holds the face in its safe zone",
              pixels(options.convert, [os.path.join(art, "icon-maskable-512.png")] + inner),
              pixels(options.convert, face + ["-resize", "400x400"]))

        # The title over Home's shot where the game draws it: a whole title in its place changes nothing.
        words = [os.path.join(options.pack, n) for n in make_icons.TITLE_LAYERS]
        place = subprocess.run([options.convert, "-background", "none"] + words +
                               ["-layers", "flatten", "-trim", "-format", "%w %h %X %Y", "info:"],
                               check=True, stdout=subprocess.PIPE, text=True).stdout.split()
        w, h, tx, ty = (int(v) for v in place)
        title = os.path.join(art, "title.png")
        size = subprocess.run([options.convert, title, "-format", "%w %h", "info:"], check=True,
                              stdout=subprocess.PIPE, text=True).stdout.split()
        region = [home, "-crop", f"{w}x{h}{tx:+d}{ty:+d}", "+repage"]
        whole = [int(v) for v in size] == [w, h] and w > CANVAS[0] // 2
        print(f"{'ok  ' if whole else 'FAIL'} title.png is the whole title: {size[0]}x{size[1]}, "
              f"the words cover {w}x{h} at {tx},{ty}")
        failures += 0 if whole else 1
        check("title.png is the title as Home draws it", pixels(options.convert, region + [title, "-composite"]),
              pixels(options.convert, region))

    print("page pictures: all match Home" if failures == 0 else f"page pictures: {failures} FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
