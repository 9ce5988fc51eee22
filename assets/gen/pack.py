#!/usr/bin/env python3
"""Builds the game's asset pack: draws every picture (SVG -> PNG/JPEG), synthesises the sounds,
copies particle files and fonts. Only outputs whose recipe changed are made again."""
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

import registry  # noqa: E402
import art_common, art_front, art_levels, art_mini  # noqa: E402,F401  (they fill the registry)
import sounds  # noqa: E402

RECIPE_VERSION = "1"


def run(cmd, cwd=None):
    r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        raise RuntimeError("command failed: %s\n%s" % (" ".join(cmd), r.stdout))


def make_image(job, out, tools):
    name, kind, svg = job["name"], job["kind"], job["svg"]
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "a.svg")
        with open(src, "w") as fh:
            fh.write(svg)
        if kind == "png":
            run([tools["rsvg"], "-f", "png", "-o", out + ".part", src])
            os.replace(out + ".part", out)
        else:
            png = os.path.join(tmp, "a.png")
            run([tools["rsvg"], "-f", "png", "-o", png, src])
            run([tools["convert"], png, "-background", "white", "-flatten", "-strip", "-quality", "88",
                 "-sampling-factor", "4:2:0", "jpg:" + out + ".part"])
            os.replace(out + ".part", out)


def make_sound(job, out, tools):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "final.wav")
        for cmd in job["steps"]:
            cmd = [tools.get(c[1:], c) if c.startswith("@") else c for c in cmd]
            cmd = [c.replace("{tmp}", tmp) for c in cmd]
            run(cmd, cwd=tmp)
        run([tools["lame"], "--quiet", "-b", "96", "--resample", "44.1", wav, out + ".part"])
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
    ap.add_argument("--espeak", default="espeak-ng")
    ap.add_argument("--svg-dir", help="also write each picture's SVG source here (for looking at them)")
    args = ap.parse_args()
    tools = {"rsvg": args.rsvg, "convert": args.convert, "sox": args.sox, "lame": args.lame, "espeak": args.espeak}

    jobs = {}
    for name, kind, svg in registry.images():
        jobs[name] = {"type": "image", "name": name, "kind": kind, "svg": svg}
    for name, steps in sounds.sounds():
        jobs[name] = {"type": "sound", "name": name, "steps": steps}
    for name, src in registry.copies():
        jobs[name] = {"type": "copy", "name": name, "src": src, "stamp": os.path.getmtime(src)}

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
        digest = hashlib.sha256((RECIPE_VERSION + json.dumps(job, sort_keys=True)).encode()).hexdigest()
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
        wanted = [l.strip() for l in fh if l.strip() and not l.startswith("#")]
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
