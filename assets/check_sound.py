#!/usr/bin/env python3
"""Listens to a pack's voice lines and tunes. A listener who knows only the words can tell every line:
a recogniser (pocketsphinx's US English model) picks each line as itself from a grammar that holds
all the lines, and free recognition's mean word error rate stays under the limit; no line starts
with more than a little silence; every tune loops without a seam. --table prints one row per line:
its file, words, what was heard each way, duration, RMS and the silence before it.
Usage: check_sound.py PACK_DIR [--table]"""
import ctypes
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "gen"))

import sounds  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
# The recogniser is trained on grown-ups reading aloud, and weak on one-word lines: its error rate is a
# floor for a child's ear, not a measure of it.
MAX_MEAN_WER = 0.35
# A line must start on its moment: the sparkle and the praise land together.
MAX_LEAD_SILENCE = 0.080
# A sample quieter than this (dB under full scale) counts as silence before the first word.
SILENCE_DB = -50


def tool(name):
    return "/usr/bin/" + name if os.path.exists("/usr/bin/" + name) else shutil.which(name) or name


def words_of(text):
    return re.sub(r"[^a-z' ]", " ", text.lower().replace("-", " ")).split()


def word_errors(ref, hyp):
    """Word-level edit distance between two word lists."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)]


def decode(wav, extra):
    r = subprocess.run([tool("pocketsphinx_continuous"), "-infile", wav, "-hmm", os.path.join(MODEL, "en-us"),
                        "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", "/dev/null"] + extra,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise SystemExit("check_sound: pocketsphinx failed on %s: %s" % (wav, r.stderr.strip()[-300:]))
    return " ".join(l.strip() for l in r.stdout.splitlines() if l.strip())


def lead_silence(path):
    """Seconds before the first sample louder than SILENCE_DB, decoded by sox: a decoder that ignores
    the encoder's delay (as sox's does, and a browser's may) hears it too, so it counts."""
    raw = subprocess.run([tool("sox"), "-R", path, "-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "1", "-"],
                         stdout=subprocess.PIPE, check=True).stdout
    limit = 32768 * 10 ** (SILENCE_DB / 20.0)
    for i in range(0, len(raw) - 1, 2):
        if abs(int.from_bytes(raw[i:i + 2], "little", signed=True)) > limit:
            return i / 2 / 44100.0
    return len(raw) / 2 / 44100.0


def game_samples(path):
    """The file decoded as the desktop game decodes it: libmpg123 (SDL_mixer's MP3 decoder), which
    takes the encoder's delay and padding off by the LAME tag, 16-bit mono at 44.1 kHz."""
    lib = ctypes.CDLL("libmpg123.so.0")
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_init()
    handle = ctypes.c_void_p(lib.mpg123_new(None, None))
    lib.mpg123_format_none(handle)
    lib.mpg123_format(handle, ctypes.c_long(44100), 1, 0xd0)  # mono, signed 16 bit
    if lib.mpg123_open(handle, path.encode()) != 0:
        raise SystemExit("check_sound: libmpg123 cannot open " + path)
    buf = ctypes.create_string_buffer(1 << 16)
    got = ctypes.c_size_t()
    out = bytearray()
    while True:
        r = lib.mpg123_read(handle, buf, len(buf), ctypes.byref(got))
        out += buf.raw[:got.value]
        if r == -11:  # the format is known: go on
            continue
        if r != 0:
            break
    lib.mpg123_close(handle)
    lib.mpg123_delete(handle)
    return [int.from_bytes(out[i:i + 2], "little", signed=True) for i in range(0, len(out) - 1, 2)]


def rms_db(x):
    return 10 * math.log10(max(1e-12, sum(v * v for v in x) / max(1, len(x)) / 32768.0 ** 2))


# A tune's first 20 ms is at most this far under the whole tune: it starts sounding.
MAX_START_DROP_DB = 20
WINDOW = int(0.02 * 44100)


def tune_faults(name, path):
    """A tune loops without a seam: it starts sounding, and its last sample runs on into its first no
    more steeply than the tune moves anywhere else."""
    x = game_samples(path)
    faults = []
    whole, start = rms_db(x), rms_db(x[:WINDOW])
    if whole - start > MAX_START_DROP_DB:
        faults.append("%s starts %.0f dB under its level (%.1f dB in its first 20 ms): near-silence before it "
                      "sounds" % (name, whole - start, start))
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
    steepest = steps[int(len(steps) * 0.999)]
    if abs(x[-1] - x[0]) > steepest:
        faults.append("%s jumps by %d from its last sample to its first, more than anywhere in it (%d)" %
                      (name, abs(x[-1] - x[0]), steepest))
    return faults


def stat(path, key):
    txt = subprocess.run([tool("sox"), path, "-n", "stats"], stderr=subprocess.PIPE, text=True).stderr
    for line in txt.splitlines():
        if line.startswith(key):
            return float(line.split()[-1])
    return float("nan")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 1:
        raise SystemExit(__doc__)
    pack = args[0]
    lines = [(name, words) for name, _, words in sounds.VOICES]
    known = set()
    with open(os.path.join(MODEL, "cmudict-en-us.dict")) as fh:
        for entry in fh:
            known.add(entry.split(" ", 1)[0])
    fail = []
    for name, words in lines:
        unknown = [w for w in words_of(words) if w not in known]
        if unknown:
            fail.append("%s: the recogniser's dictionary lacks %s" % (name, " ".join(unknown)))
    if fail:
        for f in fail:
            print("check_sound: " + f, file=sys.stderr)
        return 1
    rows = []
    errors = []
    with tempfile.TemporaryDirectory() as tmp:
        grammar = os.path.join(tmp, "lines.gram")
        with open(grammar, "w") as fh:
            fh.write("#JSGF V1.0;\ngrammar lines;\npublic <line> = %s;\n" %
                     " | ".join("( %s )" % " ".join(words_of(w)) for _, w in lines))
        for name, words in lines:
            f = os.path.join(pack, name)
            wav = os.path.join(tmp, "line.wav")
            subprocess.run([tool("sox"), "-R", f, "-r", "16000", "-c", "1", "-b", "16", wav], check=True)
            picked = decode(wav, ["-jsgf", grammar])
            free = decode(wav, ["-lm", os.path.join(MODEL, "en-us.lm.bin")])
            ref = words_of(words)
            wer = word_errors(ref, free.split()) / len(ref)
            errors.append(wer)
            lead = lead_silence(f)
            rows.append((name, words, picked, free, wer, stat(f, "Length s"), stat(f, "RMS lev dB"), lead))
            if picked.split() != ref:
                fail.append("%s (\"%s\") is heard as \"%s\" among all the lines" % (name, words, picked))
            if lead > MAX_LEAD_SILENCE:
                fail.append("%s starts with %.0f ms of silence, more than %.0f" %
                            (name, lead * 1000, MAX_LEAD_SILENCE * 1000))
    for name, kind, _ in sounds.sounds():
        if kind == "music":
            fail += tune_faults(name, os.path.join(pack, name))
    mean = sum(errors) / len(errors)
    if mean > MAX_MEAN_WER:
        fail.append("free recognition's mean word error rate is %.2f, more than %.2f" % (mean, MAX_MEAN_WER))
    if "--table" in sys.argv:
        print("| file | words | among all lines | free recognition | WER | s | RMS dB | lead ms |")
        print("|---|---|---|---|---|---|---|---|")
        for name, words, picked, free, wer, length, rms, lead in rows:
            print("| %s | %s | %s | %s | %.2f | %.2f | %.1f | %.0f |" %
                  (name, words, "itself" if picked.split() == words_of(words) else picked, free, wer, length, rms,
                   lead * 1000))
    picked_ok = sum(1 for r in rows if r[2].split() == words_of(r[1]))
    summary = "%d of %d lines picked as themselves, mean word error rate %.2f" % (picked_ok, len(rows), mean)
    for f in fail:
        print("check_sound: " + f, file=sys.stderr)
    if fail:
        print("check_sound: FAILED, " + summary, file=sys.stderr)
        return 1
    print("check_sound: ok, " + summary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
