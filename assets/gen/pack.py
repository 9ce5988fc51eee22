#!/usr/bin/env python3
"""Builds the game's asset pack: draws every picture (SVG -> PNG/JPEG; a PNG is cut to what shows and
records where the cut sits, trim.py), synthesises the sounds, copies particle files and fonts.
Only outputs whose recipe changed are made again."""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import levels as level_table  # noqa: E402
import registry  # noqa: E402
import trim  # noqa: E402
import art_common, art_corner, art_front, art_levels, art_mini  # noqa: E402,F401  (they fill the registry)
import sounds  # noqa: E402

# Every output is remade when the code that makes it changes.
MAKER = ""
for _maker in (os.path.abspath(__file__), os.path.join(HERE, "trim.py")):
    with open(_maker, "rb") as _fh:
        MAKER += hashlib.sha256(_fh.read()).hexdigest()


def run(cmd, cwd=None):
    r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        raise RuntimeError("command failed: %s\n%s" % (" ".join(cmd), r.stdout))
    return r.stdout


def file_digest(path):
    with open(path, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()


def tool_version(cmd):
    """The first line a tool prints about its version, so that an upgrade remakes what it made."""
    try:
        r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    except OSError as e:
        raise SystemExit("asset pack: cannot run %s: %s" % (cmd[0], e))
    lines = [l.strip() for l in r.stdout.splitlines() if l.strip()]
    first = lines[0] if lines else "unknown"
    # some tools start with the name they were called by, which depends on the path, not the version
    for called in (cmd[0], os.path.basename(cmd[0])):
        if first.startswith(called + ":"):
            return first[len(called) + 1:].strip()
    return first


def text_fonts():
    """Digests of the font files the drawings' text is rendered with (rsvg finds them by family name)."""
    from svg import FONT
    found = {}
    for weight in ("bold", "regular"):
        try:
            r = subprocess.run(["fc-match", "-f", "%{file}", "%s:%s" % (FONT, weight)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
            path = r.stdout.strip()
        except OSError:
            path = ""
        found[weight] = file_digest(path) if path and os.path.isfile(path) else "none"
    return found


def voice_data():
    """A digest of the voice's model, so that another voice package remakes the lines."""
    path = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice"
    return file_digest(path) if os.path.isfile(path) else "no voice data at " + path


def make_image(job, out, tools):
    name, kind, svg = job["name"], job["kind"], job["svg"]
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "a.svg")
        with open(src, "w") as fh:
            fh.write(svg)
        if kind == "png":
            # Drawn whole, then cut to what shows; the picture records where the cut sits (trim.py).
            whole = os.path.join(tmp, "a.png")
            run([tools["rsvg"], "-f", "png", "-o", whole, src])
            trim.trim(tools["convert"], whole, out + ".part")
            os.replace(out + ".part", out)
        else:
            png = os.path.join(tmp, "a.png")
            run([tools["rsvg"], "-f", "png", "-o", png, src])
            run([tools["convert"], png, "-background", "white", "-flatten", "-strip", "-quality", "88",
                 "-sampling-factor", "4:2:0", "jpg:" + out + ".part"])
            os.replace(out + ".part", out)


def levels_db(path, tools):
    """(RMS, peak) level in dB of the whole file, decoded, as sox's stats measure them."""
    got = {}
    for line in run([tools["sox"], path, "-n", "stats"]).splitlines():
        for key, word in (("RMS lev dB", "rms"), ("Pk lev dB", "peak")):
            if line.startswith(key):
                got[word] = float(line.split()[3])
    if len(got) < 2:
        raise RuntimeError("sox reported no RMS or peak level for " + path)
    return got["rms"], got["peak"]


# Peaks that the levelling pushes closer than this to the limit are squeezed first by a soft limiter,
# which leaves the body of the sound alone.
PEAK_MARGIN = 0.5
LIMITER = ["compand", "0.001,0.1", "-60,-60,-12,-12,0,-6", "0", "-90", "0.001"]


def expand(cmd, tmp, tools):
    words = []
    for c in cmd:
        if c == "@sox":
            # -R: sox seeds its noise and dither generators the same way every run
            words += [tools["sox"], "-R"]
        elif c.startswith("@"):
            words.append(tools.get(c[1:], c))
        else:
            words.append(c.replace("{tmp}", tmp))
    return words


def make_sound(job, out, tools):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "final.wav")
        for cmd in job["steps"]:
            run(expand(cmd, tmp, tools), cwd=tmp)
        # Level the sound to its kind's loudness, measured on the encoded file (the encoder's padding
        # counts, which matters for the shortest clicks), so a few rounds home in on the target.
        # Peaks stay under the kind's limit: a sound whose peaks would pass it is limited and levelled again.
        target, ceiling = job["rms"], job["peak"]
        levelled = os.path.join(tmp, "levelled.wav")
        mp3 = os.path.join(tmp, "final.mp3")
        for limited in (False, True):
            if limited:
                squeezed = os.path.join(tmp, "limited.wav")
                run([tools["sox"], "-R", wav, squeezed, "gain", "-n", "-1", *LIMITER])
                wav = squeezed
            gain = target - levels_db(wav, tools)[0]
            for _ in range(4):
                run([tools["sox"], "-R", wav, levelled, "gain", "-l", "%.2f" % gain])
                run([tools["lame"], "--quiet", "-b", "96", "--resample", "44.1", levelled, mp3])
                rms, peak = levels_db(mp3, tools)
                if abs(target - rms) <= 0.2:
                    break
                gain += target - rms
            if peak <= ceiling - PEAK_MARGIN:
                break
        shutil.copyfile(mp3, out + ".part")
        os.replace(out + ".part", out)


def make_copy(job, out, tools):
    shutil.copyfile(job["src"], out + ".part")
    os.replace(out + ".part", out)


MAKERS = {"image": make_image, "sound": make_sound, "copy": make_copy}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--convert", default="convert")
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--lame", default="lame")
    ap.add_argument("--festival", default="festival")
    ap.add_argument("--svg-dir", help="also write each picture's SVG source here (for looking at them)")
    args = ap.parse_args()
    tools = {"rsvg": args.rsvg, "convert": args.convert, "sox": args.sox, "lame": args.lame, "festival": args.festival}

    versions = {
        "rsvg": tool_version([args.rsvg, "--version"]),
        "convert": tool_version([args.convert, "-version"]),
        "sox": tool_version([args.sox, "--version"]),
        "lame": tool_version([args.lame, "--version"]),
        "festival": tool_version([args.festival, "--version"]) + " " + voice_data(),
    }
    fonts = text_fonts()
    levels = sounds.loudness()

    # A job holds everything its output depends on: its recipe, the versions of the tools that make it
    # and, for copies, the content of the source.
    jobs = {}
    for name, kind, svg in registry.images():
        used = ["rsvg", "convert"]
        jobs[name] = {"type": "image", "name": name, "kind": kind, "svg": svg,
                      "tools": {t: versions[t] for t in used}, "fonts": fonts if "<text" in svg else {}}
    for name, kind, steps in sounds.sounds():
        used = ["sox", "lame"] + (["festival"] if any("@festival" in cmd for cmd in steps) else [])
        jobs[name] = {"type": "sound", "name": name, "steps": steps, "rms": levels[kind], "peak": levels["peak"],
                      "tools": {t: versions[t] for t in used}}
    for name, src in registry.copies():
        jobs[name] = {"type": "copy", "name": name, "src": src, "content": file_digest(src)}

    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    if args.svg_dir:
        os.makedirs(args.svg_dir, exist_ok=True)
        for j in jobs.values():
            if j["type"] == "image":
                with open(os.path.join(args.svg_dir, os.path.splitext(j["name"])[0] + ".svg"), "w") as fh:
                    fh.write(j["svg"])

    todo = []
    for name, job in sorted(jobs.items()):
        digest = hashlib.sha256((MAKER + json.dumps(job, sort_keys=True)).encode()).hexdigest()
        mark = os.path.join(args.work, name + ".sha")
        out = os.path.join(args.out, name)
        if os.path.exists(out) and os.path.exists(mark) and open(mark).read() == digest:
            continue
        todo.append((name, job, out, mark, digest))

    failed = []

    def build(item):
        name, job, out, mark, digest = item
        MAKERS[job["type"]](job, out, tools)
        with open(mark, "w") as fh:
            fh.write(digest)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as ex:
        futures = {ex.submit(build, item): item[0] for item in todo}
        for fut in concurrent.futures.as_completed(futures):
            try:
                fut.result()
            except Exception as e:  # report every failure, not only the first
                failed.append((futures[fut], str(e)))
    for name, err in failed:
        print("asset pack: could not make %s: %s" % (name, err), file=sys.stderr)

    with open(args.manifest) as fh:
        wanted = [l.strip() for l in fh if l.strip() and not l.startswith("#")] + level_table.files()
    missing = [n for n in wanted if not os.path.exists(os.path.join(args.out, n))]
    if missing:
        print("asset pack: %d file(s) of the manifest were not produced:" % len(missing), file=sys.stderr)
        for n in missing:
            print("  " + n, file=sys.stderr)
    extra = sorted(set(jobs) - set(wanted) - set(registry.extra_names()))
    if extra:
        print("asset pack: made but not in the manifest: " + ", ".join(extra), file=sys.stderr)
    print("asset pack: %d made, %d up to date, in %s" % (len(todo) - len(failed), len(jobs) - len(todo), args.out))
    return 1 if (failed or missing or extra) else 0


if __name__ == "__main__":
    sys.exit(main())
