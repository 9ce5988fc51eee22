#!/usr/bin/env python3
"""The page's fonts are cut to the letters in tools/web/page_assets.py (plain ASCII): every text the game
can draw comes from a string in its sources, so no string there may hold a letter outside them. Counts
and numbers are drawn from digits, which are in.

    letters_drawn.py <source root>
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import page_assets  # noqa: E402

# Where the game's texts are written: screens, effects, shared definitions, the host's cards and the
# engine's stand-ins.
ROOTS = ["scenes", "effects", "defs", "host", "platform", "shell", "engine"]
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"')


def main():
    root = sys.argv[1]
    letters = set(page_assets.LETTERS) | {"\t", "\n"}
    found = []
    for top in ROOTS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        code = line.split("//", 1)[0]
                        for text in STRING.findall(code):
                            outside = sorted({c for c in text if c not in letters})
                            if outside:
                                found.append(f"{os.path.relpath(path, root)}:{number}: {' '.join(outside)} in {text}")
    if found:
        print("letters drawn: FAILED: strings hold letters the page's fonts do not have "
              "(add them to LETTERS in tools/web/page_assets.py):")
        print("\n".join(found))
        return 1
    print("letters drawn: every string of the game is within the page's fonts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
