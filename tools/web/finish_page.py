#!/usr/bin/env python3
"""Finishes the browser build's page once the game is linked and the pack split: fills the shell with
this build's version, title picture and sizes, writes the web app manifest and the service worker with
the build's file list, copies the icons in, and writes a Brotli and a gzip copy of each file that is
sent compressed.

    finish_page.py --dir build-web --shell tools/web/shell.html --worker tools/web/sw.js
                   --art build-web/page-art --assets build-web/page-assets [--brotli /usr/bin/brotli]

The version is a digest of everything the page is made of, so a new build has new file addresses
(`NAME?v=VERSION`) and a new service worker, and an unchanged one gives byte-identical files.
"""

import argparse
import base64
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_files import COMPRESSED, PAGE, UNVERSIONED  # noqa: E402

ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png", "favicon.png"]
# Sizes the page's progress bars count against: the splash's (the wasm and Home's part) and the one
# shown while a screen waits for the rest.
COUNTED = ["fairyday.wasm", "fairyday-home.data", "fairyday-front.data", "fairyday-music.data", "fairyday-rest.data"]
THEME = "#f06fa8"
BACKGROUND = "#cfe8fb"


def write(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def pack_index(path):
    """The index of a part of the pack (web_pack.py): [[name, size], ...]."""
    data = read(path)
    length = int.from_bytes(data[:4], "little")
    return json.loads(data[4:4 + length].decode("utf-8"))


def manifest(version):
    def icon(name, size, purpose="any"):
        return {"src": f"{name}?v={version}", "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}

    return {
        # The same app across builds, whatever address this build's manifest has.
        "id": "fairyday",
        "name": "Fairy Day",
        "short_name": "Fairy Day",
        "description": "A fairy girl's day of little tasks, played by touch.",
        "start_url": "fairyday.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "icons": [icon("icon-192.png", 192), icon("icon-512.png", 512), icon("icon-maskable-512.png", 512, "maskable")],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--shell", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--art", required=True)
    parser.add_argument("--assets", required=True, help="the pack as the page sends it (page_assets.py)")
    parser.add_argument("--brotli", default="brotli")
    options = parser.parse_args()
    out = options.dir

    for name in ICONS:
        shutil.copyfile(os.path.join(options.art, name), os.path.join(out, name))
    made = ["fairyday.js", "fairyday.wasm"] + [n for n in COUNTED if n.endswith(".data")] + ICONS
    digest = hashlib.sha256()
    for name in made:
        digest.update(name.encode() + b"\0" + read(os.path.join(out, name)))
    for source in (options.shell, options.worker, os.path.join(options.art, "title.png")):
        digest.update(read(source))
    version = digest.hexdigest()[:12]

    title = "data:image/png;base64," + base64.b64encode(read(os.path.join(options.art, "title.png"))).decode()
    sizes = {name: os.path.getsize(os.path.join(out, name)) for name in COUNTED}
    html = read(options.shell).decode("utf-8")
    # Music the game may ask for before its part is in: every tune but those of Home's part.
    with open(os.path.join(options.assets, ".music.json"), encoding="utf-8") as f:
        home = {entry[0] for entry in pack_index(os.path.join(out, "fairyday-home.data"))}
        music = [name for name in json.load(f) if name not in home]
    for key, value in (("@VERSION@", version), ("@TITLE@", title), ("@SIZES@", json.dumps(sizes)),
                       ("@MUSIC@", json.dumps(music))):
        if key not in html:
            sys.exit(f"finish_page: {key} is missing in {options.shell}")
        html = html.replace(key, value)
    write(os.path.join(out, "fairyday.html"), html.encode("utf-8"))
    write(os.path.join(out, "fairyday.webmanifest"),
          (json.dumps(manifest(version), indent=2) + "\n").encode("utf-8"))

    kept = ["fairyday.html"] + [f"{n}?v={version}" for n in PAGE if n != "fairyday.html" and n not in UNVERSIONED]
    worker = read(options.worker).decode("utf-8").replace("@VERSION@", version)
    worker = worker.replace("@FILES@", json.dumps(kept))
    write(os.path.join(out, "sw.js"), worker.encode("utf-8"))

    for name in COMPRESSED:
        source = os.path.join(out, name)
        data = read(source)
        # mtime 0 and no name: the same file gives the same bytes.
        write(source + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
        subprocess.run([options.brotli, "--force", "--quality=11", "--no-copy-stat", "--output=" + source + ".br.tmp",
                        source], check=True)
        os.chmod(source + ".br.tmp", 0o644)
        os.replace(source + ".br.tmp", source + ".br")
    missing = [n for n in PAGE if not os.path.isfile(os.path.join(out, n))]
    if missing:
        sys.exit(f"finish_page: {', '.join(missing)} not made")


if __name__ == "__main__":
    main()
