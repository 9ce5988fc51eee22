#!/usr/bin/env python3
"""Splits the asset pack in two for the page: what Home needs (the names and patterns in the list) and
the rest, each one file the page fetches and unpacks into /assets.

    web_pack.py --pack build-web/assets --home tools/web/home-pack.txt --out build-web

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
    parser.add_argument("--home", required=True, help="list of Home's files (names or patterns)")
    parser.add_argument("--out", required=True, help="folder for fairyday-home.data and fairyday-rest.data")
    options = parser.parse_args()
    names = sorted(n for n in os.listdir(options.pack) if os.path.isfile(os.path.join(options.pack, n)))
    home = []
    for pattern in read_list(options.home):
        matched = fnmatch.filter(names, pattern)
        if not matched:
            sys.exit(f"web_pack: {pattern} (in {options.home}) matches nothing in {options.pack}")
        home += [n for n in matched if n not in home]
    home.sort()
    rest = [n for n in names if n not in home]
    write_pack(os.path.join(options.out, "fairyday-home.data"), options.pack, home)
    write_pack(os.path.join(options.out, "fairyday-rest.data"), options.pack, rest)


if __name__ == "__main__":
    main()
