#!/usr/bin/env python3
"""Pitch tracks and spectrograms of voice lines, for judging a voice by eye: one row per line, the
pitch (Hz over seconds) of each pack's file drawn in its own colour on one chart, each pack's
spectrogram beside it. Prints each file's median pitch, duration, RMS and peak.
Usage: voice_figure.py OUT.png NAME[,NAME...] PACK_DIR [PACK_DIR...]"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

RATE = 16000
FRAME = 0.02
COLOURS = ["#7a7a7a", "#d6336c", "#1c7ed6"]


def tool(name):
    return "/usr/bin/" + name if os.path.exists("/usr/bin/" + name) else shutil.which(name) or name


def samples(path):
    raw = subprocess.run([tool("sox"), path, "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", "-"],
                         stdout=subprocess.PIPE, check=True).stdout
    return list(struct.unpack("<%dh" % (len(raw) // 2), raw))


def pitch_track(x):
    """(time, Hz or None) per frame: the lag of the highest normalised autocorrelation from 90 to 600 Hz."""
    n = int(RATE * 0.04)
    hop = int(RATE * FRAME)
    lo, hi = RATE // 600, RATE // 90
    loudest = max(1, max(abs(v) for v in x))
    out = []
    for start in range(0, len(x) - n - hi, hop):
        w = x[start:start + n + hi]
        energy = sum(v * v for v in w[:n])
        if energy < n * (loudest * 0.03) ** 2:
            out.append((start / RATE, None))
            continue
        best, best_lag = 0.0, 0
        for lag in range(lo, hi):
            a = w[:n]
            b = w[lag:lag + n]
            num = sum(p * q for p, q in zip(a, b))
            den = (energy * sum(q * q for q in b)) ** 0.5 or 1
            r = num / den
            if r > best:
                best, best_lag = r, lag
        out.append((start / RATE, RATE / best_lag if best > 0.6 else None))
    return out


def stats(path):
    txt = subprocess.run([tool("sox"), path, "-n", "stats"], stderr=subprocess.PIPE, text=True).stderr
    got = {}
    for line in txt.splitlines():
        if line.startswith("RMS lev dB"):
            got["rms"] = float(line.split()[3])
        if line.startswith("Pk lev dB"):
            got["peak"] = float(line.split()[3])
        if line.startswith("Length s"):
            got["len"] = float(line.split()[2])
    return got


def chart(tracks, width=520, height=220, top_hz=500, seconds=None):
    seconds = seconds or max(t for tr in tracks for t, _ in tr[1]) + 0.1
    sx = lambda t: 40 + t / seconds * (width - 50)
    sy = lambda hz: height - 24 - hz / top_hz * (height - 34)
    o = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (width, height),
         '<rect width="100%" height="100%" fill="white"/>']
    for hz in range(100, top_hz + 1, 100):
        o.append('<line x1="40" x2="%d" y1="%.1f" y2="%.1f" stroke="#ddd"/>' % (width - 10, sy(hz), sy(hz)))
        o.append('<text x="4" y="%.1f" font-size="11" font-family="DejaVu Sans">%d</text>' % (sy(hz) + 4, hz))
    for s in range(int(seconds) + 1):
        o.append('<text x="%.1f" y="%d" font-size="11" font-family="DejaVu Sans">%ds</text>' % (sx(s), height - 6, s))
    for i, (label, tr) in enumerate(tracks):
        c = COLOURS[i % len(COLOURS)]
        for (t, hz) in tr:
            if hz:
                o.append('<circle cx="%.1f" cy="%.1f" r="2.2" fill="%s"/>' % (sx(t), sy(hz), c))
        o.append('<text x="%d" y="%d" font-size="12" font-family="DejaVu Sans" fill="%s">%s</text>' %
                 (50 + i * 200, 14, c, label))
    o.append("</svg>")
    return "\n".join(o)


def main():
    out, names, packs = sys.argv[1], sys.argv[2].split(","), sys.argv[3:]
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            tracks, pictures = [], []
            for k, pack in enumerate(packs):
                f = os.path.join(pack, name)
                tr = pitch_track(samples(f))
                voiced = sorted(hz for _, hz in tr if hz)
                median = voiced[len(voiced) // 2] if voiced else 0
                s = stats(f)
                label = "%s: %d Hz median" % (os.path.basename(os.path.normpath(pack)), median)
                print("%-24s %-14s %5.2f s  RMS %6.2f dB  peak %6.2f dB  median pitch %3d Hz" %
                      (name, os.path.basename(os.path.normpath(pack)), s.get("len", 0), s.get("rms", 0),
                       s.get("peak", 0), median))
                tracks.append((label, tr))
                spectrogram_png = os.path.join(tmp, "%s-%d.png" % (name, k))
                subprocess.run([tool("sox"), f, "-n", "rate", "22050", "spectrogram", "-x", "360", "-y", "200",
                                "-t", "%s (%s)" % (name, os.path.basename(os.path.normpath(pack))), "-o", spectrogram_png],
                               check=True)
                pictures.append(spectrogram_png)
            svg = os.path.join(tmp, name + ".svg")
            with open(svg, "w") as fh:
                fh.write(chart(tracks))
            png = os.path.join(tmp, name + "-pitch.png")
            subprocess.run([tool("rsvg-convert"), "-o", png, svg], check=True)
            row = os.path.join(tmp, name + "-row.png")
            subprocess.run([tool("convert"), png] + pictures + ["-background", "white", "-gravity", "center",
                                                                "+append", row], check=True)
            rows.append(row)
        subprocess.run([tool("convert")] + rows + ["-background", "white", "-append", out], check=True)
    print(out)


if __name__ == "__main__":
    main()
