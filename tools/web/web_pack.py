#!/usr/bin/env python3
"""Splits the asset pack into parts for the page, each one file the page fetches and unpacks into
/assets: one per list given (names or patterns), in that order, a file going to the first list that
names it, then the rest.

    web_pack.py --pack build-web/page-assets --out build-web --part home=tools/web/home-pack.txt \
                --part front=tools/web/front-pack.txt --part music=tools/web/music-pack.txt

writes fairyday-home.data, fairyday-front.data, fairyday-music.data and fairyday-rest.data.

A packed file is: 4 bytes (little-endian) giving the length of a JSON index, the index
[[name, size], ...], then the files' bytes one after another in the index's order. A file whose bytes
are those of one packed before it (in this part or an earlier one) is sent once: its entry is
[name, size, earlier name], and no bytes follow for it.
"""

import argparse
import fnmatch
import hashlib
import json
import os
import struct
import sys


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def write_pack(path, folder, names, sent):
    """Writes the part; `sent` maps the digest of every file packed so far to its name."""
    entries, blobs = [], []
    for n in names:
        with open(os.path.join(folder, n), "rb") as f:
            data = f.read()
        digest = hashlib.sha256(data).hexdigest()
        if digest in sent:
            entries.append([n, len(data), sent[digest]])
            continue
        sent[digest] = n
        entries.append([n, len(data)])
        blobs.append(data)
    index = json.dumps(entries, separators=(",", ":")).encode("utf-8")
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(struct.pack("<I", len(index)))
        out.write(index)
        for data in blobs:
            out.write(data)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pack", required=True, help="the asset pack folder")
    parser.add_argument("--part", action="append", default=[], metavar="NAME=LIST",
                        help="a part and the list of its files (names or patterns)")
    parser.add_argument("--out", required=True, help="folder for the fairyday-NAME.data files")
    options = parser.parse_args()
    names = sorted(n for n in os.listdir(options.pack)
                   if os.path.isfile(os.path.join(options.pack, n)) and not n.startswith("."))
    left = list(names)
    sent = {}
    for part in options.part:
        part_name, _, listing = part.partition("=")
        if not part_name or not listing or part_name == "rest":
            sys.exit(f"web_pack: --part {part}: expected NAME=LIST (NAME not rest)")
        chosen = []
        for pattern in read_list(listing):
            matched = fnmatch.filter(left, pattern)
            if not matched and not fnmatch.filter(names, pattern):
                sys.exit(f"web_pack: {pattern} (in {listing}) matches nothing in {options.pack}")
            chosen += [n for n in matched if n not in chosen]
        chosen.sort()
        left = [n for n in left if n not in chosen]
        write_pack(os.path.join(options.out, f"fairyday-{part_name}.data"), options.pack, chosen, sent)
    write_pack(os.path.join(options.out, "fairyday-rest.data"), options.pack, left, sent)


if __name__ == "__main__":
    main()
