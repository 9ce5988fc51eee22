#!/usr/bin/env python3
"""Splits the asset pack into parts for the page, each one file the page fetches and unpacks into
/assets: one per list given (names or patterns), in that order, a file going to the first list that
names it, then the rest.

    web_pack.py --pack build-web/assets --out build-web \
                --part home=tools/web/home-pack.txt --part front=tools/web/front-pack.txt

writes fairyday-home.data, fairyday-front.data and fairyday-rest.data.

A packed file is: 4 bytes (little-endian) giving the length of a JSON index, the index
[[name, size], ...], then the files' bytes one after another in the index's order.
"""

import argparse
import fnmatch
import json
import os
import struct
import sys


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def write_pack(path, folder, names):
    index = json.dumps([[n, os.path.getsize(os.path.join(folder, n))] for n in names],
                       separators=(",", ":")).encode("utf-8")
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(struct.pack("<I", len(index)))
        out.write(index)
        for n in names:
            with open(os.path.join(folder, n), "rb") as f:
                out.write(f.read())
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pack", required=True, help="the asset pack folder")
    parser.add_argument("--part", action="append", default=[], metavar="NAME=LIST",
                        help="a part and the list of its files (names or patterns)")
    parser.add_argument("--out", required=True, help="folder for the fairyday-NAME.data files")
    options = parser.parse_args()
    names = sorted(n for n in os.listdir(options.pack) if os.path.isfile(os.path.join(options.pack, n)))
    left = list(names)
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
        write_pack(os.path.join(options.out, f"fairyday-{part_name}.data"), options.pack, chosen)
    write_pack(os.path.join(options.out, "fairyday-rest.data"), options.pack, left)


if __name__ == "__main__":
    main()
