#!/usr/bin/env python3
"""The asset pack as the page sends it: the same files, smaller where the eye cannot tell. PNGs are
quantised to at most 256 colours (pngquant; one that would lose too much, or gain nothing, stays as it is)
with their placement chunks (vpAg, oFFs) put back where they were; fonts are cut to the letters the game
draws (plain ASCII); JPEG backgrounds are encoded again at JPEG_QUALITY (progressive: 36.5 dB PSNR and
better, the paper grain a little softer); every sound is encoded again, mono: music (a sound longer than
a few seconds) at MUSIC_KBPS, the effects and the voice lines at SOUND_KBPS (their lengths, which the game
times its lines by, grow by 50 ms of silence at most). Everything else is copied. The desktop's pack is left as it is.

    page_assets.py --pack build-web/assets --out build-web/page-assets --pngquant /usr/bin/pngquant \
                   --lame /usr/bin/lame --convert /usr/bin/convert

A file is made again only when its source changed (its digest is kept in the output's .digests.json), so
a new pack costs only the pictures that changed. The sounds taken for music are listed in the output's
.music.json (the page lets the game ask for them before they are in).
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# The pack's own reader of PNG chunks (the placement chunks are written there).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "gen"))
from trim import PNG_SIGNATURE, chunks  # noqa: E402

# Chunks the game places a cut picture by; pngquant drops them.
PLACEMENT = (b"vpAg", b"oFFs")
# pngquant's quality range: as few colours as reach the second figure, and a picture that cannot reach
# the first is kept whole. Without dithering: its noise is what made the pictures large, and the pack's
# pictures come out at 41 dB PSNR and better, alike side by side (at 85: 42.5 dB, and 89 KB more).
QUALITY = "40-80"
# The letters every label, card and counter of the game draws.
LETTERS = [chr(c) for c in range(0x20, 0x7F)]
FONTS = (".ttf", ".otf")
JPEG_QUALITY = "60"
# A sound longer than this is music; the page sends it at MUSIC_KBPS, mono (soft tunes on a phone's
# speaker; what 40 saves against 48 leaves the pictures room).
MUSIC_SECONDS = 10
MUSIC_KBPS = "40"
# The effects and the spoken lines, mono, at 22 kHz (lame's pick at this rate). The lines need it as much
# as the effects: at 24 kbit/s and 16 kHz the recogniser's free word error rate on them rose from 0.29 to
# 0.53, and each began 85 ms late.
SOUND_KBPS = "32"
# Bumped whenever what this tool makes of a file changes, so old outputs are made again.
RECIPE = "17"


def chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def with_placement(quantised, original):
    """The quantised PNG with the original's placement chunks before its palette, as they were."""
    kept = [c for c in chunks(original) if c[0] in PLACEMENT]
    out = PNG_SIGNATURE
    for kind, payload in chunks(quantised):
        if kind in PLACEMENT:
            continue
        if kind in (b"PLTE", b"IDAT") and kept:
            out += b"".join(chunk(k, p) for k, p in kept)
            kept = []
        out += chunk(kind, payload)
    return out


def quantise(source, target, pngquant):
    with open(source, "rb") as f:
        original = f.read()
    with tempfile.TemporaryDirectory(prefix="fairyday-pngquant-") as work:
        out = os.path.join(work, "q.png")
        run = subprocess.run([pngquant, "--quality", QUALITY, "--nofs", "--speed", "1", "--strip", "--output", out, "--",
                              source], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # 98: bigger than the original, 99: below the quality floor; either way the original stays.
        if run.returncode in (98, 99):
            return original
        if run.returncode != 0:
            raise RuntimeError(f"pngquant {source}: {run.stderr.decode(errors='replace')}")
        with open(out, "rb") as f:
            made = with_placement(f.read(), original)
    return made if len(made) < len(original) else original


def subset_font(source, target):
    from fontTools import subset  # python3-fonttools
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    # The layout tables stay (without them the same letters come out a pixel apart); the font tool's
    # own stamp goes.
    options.drop_tables += ["FFTM"]
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(LETTERS))
    subsetter.subset(font)
    with tempfile.TemporaryDirectory(prefix="fairyday-font-") as work:
        out = os.path.join(work, "f")
        font.save(out)
        with open(out, "rb") as f:
            return f.read()


def encode_jpeg(source, convert):
    with open(source, "rb") as f:
        original = f.read()
    with tempfile.TemporaryDirectory(prefix="fairyday-jpeg-") as work:
        out = os.path.join(work, "b.jpg")
        # -strip: no dates or tool names inside, so the same picture gives the same bytes.
        subprocess.run([convert, source, "-strip", "-sampling-factor", "4:2:0", "-interlace", "JPEG", "-quality",
                        JPEG_QUALITY, out], check=True)
        with open(out, "rb") as f:
            made = f.read()
    return made if len(made) < len(original) else original


def encode_sound(name, source, lame):
    with open(source, "rb") as f:
        original = f.read()
    with tempfile.TemporaryDirectory(prefix="fairyday-music-") as work:
        wave = os.path.join(work, "m.wav")
        subprocess.run([lame, "--quiet", "--decode", source, wave], check=True)
        with open(wave, "rb") as f:
            header = f.read(44)
        channels, rate = struct.unpack("<HI", header[22:28])
        seconds = (os.path.getsize(wave) - 44) / (2 * max(1, channels) * max(1, rate))
        is_music = seconds > MUSIC_SECONDS
        out = os.path.join(work, "m.mp3")
        rate = MUSIC_KBPS if is_music else SOUND_KBPS
        # music keeps 32 kHz: at 40 kbit/s lame would pick 24 kHz, whose frames' delay decoders take off
        # wrongly (the tune's first 40 ms came out silent, a gap at every loop)
        resample = ["--resample", "32"] if is_music else []
        subprocess.run([lame, "--quiet", "-b", rate, "-m", "m"] + resample + [wave, out], check=True)
        with open(out, "rb") as f:
            made = f.read()
    return (made if len(made) < len(original) else original), is_music


def make(job):
    name, source, target, pngquant, lame, convert = job
    music = False
    if name.endswith(".png"):
        data = quantise(source, target, pngquant)
    elif name.endswith((".jpg", ".jpeg")):
        data = encode_jpeg(source, convert)
    elif name.endswith(".mp3"):
        data, music = encode_sound(name, source, lame)
    elif name.endswith(FONTS):
        data = subset_font(source, target)
    else:
        with open(source, "rb") as f:
            data = f.read()
    temporary = target + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, target)
    return name, music


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(RECIPE.encode() + f.read()).hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--pngquant", default="pngquant")
    parser.add_argument("--lame", default="lame")
    parser.add_argument("--convert", default="convert")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    index_path = os.path.join(options.out, ".digests.json")
    try:
        with open(index_path, encoding="utf-8") as f:
            index = json.load(f)
    except (OSError, ValueError):
        index = {}
    names = sorted(n for n in os.listdir(options.pack) if os.path.isfile(os.path.join(options.pack, n)))
    music_path = os.path.join(options.out, ".music.json")
    try:
        with open(music_path, encoding="utf-8") as f:
            music = set(json.load(f))
    except (OSError, ValueError):
        music = set()
    for stale in set(os.listdir(options.out)) - set(names) - {".digests.json", ".music.json"}:
        os.remove(os.path.join(options.out, stale))
    jobs, made = [], {}
    for name in names:
        source, target = os.path.join(options.pack, name), os.path.join(options.out, name)
        made[name] = digest(source)
        if index.get(name) != made[name] or not os.path.isfile(target):
            jobs.append((name, source, target, options.pngquant, options.lame, options.convert))
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        for name, is_music in pool.map(make, jobs):
            (music.add if is_music else music.discard)(name)
    for path, value in ((music_path, sorted(music & set(names))), (index_path, made)):
        temporary = path + ".tmp"
        with open(temporary, "w", encoding="utf-8") as f:
            json.dump(value, f, indent=0, sort_keys=True)
        os.replace(temporary, path)
    print(f"page assets: {len(jobs)} of {len(names)} files made again")


if __name__ == "__main__":
    sys.exit(main())
