"""The table of levels as the asset pack sees it: the quoted fields of each row of defs/Levels.h (its
class, card picture, tune and first spoken line), so that a new row brings its card and its line."""
import os
import re
import sys

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                     "defs", "Levels.h")
_STRING = r'"((?:[^"\\]|\\.)*)"'
_FIELDS = {
    "className": re.compile(r"\.className = " + _STRING),
    "card": re.compile(r"\.card = \{" + _STRING),
    "tune": re.compile(r"\.tune = " + _STRING),
    "line": re.compile(r"\.line = \{" + _STRING + r", " + _STRING + r"\}"),
}


def _unquote(s):
    return re.sub(r"\\(.)", r"\1", s)


def rows(path=TABLE):
    """One dict per row, in table order: className, card, tune, line (file) and words."""
    with open(path) as fh:
        text = fh.read()
    table = text[text.index("kLevels = {"):]
    out = []
    for chunk in table.split("LevelConfig{")[1:]:
        row = {}
        for key, pattern in _FIELDS.items():
            m = pattern.search(chunk)
            if not m:
                raise SystemExit("%s: a row of kLevels has no %s on one line" % (path, key))
            row[key] = _unquote(m.group(1))
            if key == "line":
                row["words"] = _unquote(m.group(2))
        out.append(row)
    if not out:
        raise SystemExit("%s: no rows in kLevels" % path)
    return out


def cards():
    return [r["card"] for r in rows()]


def voices():
    """Each level's first line, as entries of the voice table: (file, class, words)."""
    return [(r["line"], r["className"], r["words"]) for r in rows()]


def files():
    """The pack's files that the table names on its own: the cards and the lines."""
    return cards() + [r["line"] for r in rows()]


if __name__ == "__main__":
    # one name a line, for the pack check
    sys.stdout.write("".join(n + "\n" for n in files()))
