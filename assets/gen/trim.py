"""Crops a drawn picture to the pixels that show, and records where the crop sits in the whole picture.

A trimmed PNG keeps the rectangle of every pixel with any alpha and one clear pixel around it (cut where
the picture ends), so a smoothly scaled edge fades out exactly as the whole picture's did. Two chunks
before the first IDAT say where it belongs, as ImageMagick writes them for a cropped page:
  vpAg  the whole picture: width and height (4-byte big-endian each), unit 0 (pixels)
  oFFs  the crop's top-left corner in it: x and y (4-byte big-endian each), unit 0 (pixels)
Every other ancillary chunk is dropped, so the file depends only on its pixels."""
import struct
import subprocess
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _run(cmd, data=None):
    r = subprocess.run(cmd, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError("command failed: %s\n%s" % (" ".join(cmd), r.stderr.decode(errors="replace")))
    return r.stdout


def chunks(data):
    """The chunks of a PNG file as (type, payload) pairs."""
    if data[:8] != PNG_SIGNATURE:
        raise RuntimeError("not a PNG file")
    out, at = [], 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        out.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
        if kind == b"IEND":
            break
    return out


def _chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def size_of(data):
    """(width, height) from a PNG's header."""
    kind, ihdr = chunks(data)[0]
    return struct.unpack(">II", ihdr[:8])


def raw_rgba(convert, path):
    """The picture's pixels as 8-bit RGBA rows, top row first, and its size."""
    with open(path, "rb") as fh:
        w, h = size_of(fh.read())
    raw = _run([convert, path, "-depth", "8", "rgba:-"])
    if len(raw) != w * h * 4:
        raise RuntimeError("%s: expected %d bytes of pixels, got %d" % (path, w * h * 4, len(raw)))
    return raw, w, h


def kept_rect(raw, w, h):
    """The visible pixels' rectangle with one clear pixel around it, cut to the picture: (x, y, w, h).
    (0, 0, 1, 1) when nothing shows: one clear pixel stands for the empty picture."""
    alpha = raw[3::4]
    min_x, min_y, max_x, max_y = w, h, -1, -1
    for row in range(h):
        line = alpha[row * w:(row + 1) * w]
        left = len(line) - len(line.lstrip(b"\0"))
        if left == w:
            continue
        right = w - 1 - (len(line) - len(line.rstrip(b"\0")))
        min_x, max_x = min(min_x, left), max(max_x, right)
        min_y = min(min_y, row)
        max_y = row
    if max_x < 0:
        return 0, 0, 1, 1
    x0, y0 = max(0, min_x - 1), max(0, min_y - 1)
    x1, y1 = min(w, max_x + 2), min(h, max_y + 2)
    return x0, y0, x1 - x0, y1 - y0


def crop_rgba(raw, w, rect):
    x, y, cw, ch = rect
    return b"".join(raw[(y + r) * w * 4 + x * 4:(y + r) * w * 4 + (x + cw) * 4] for r in range(ch))


def with_place(png, page_w, page_h, x, y):
    """The PNG with only its critical chunks, and vpAg and oFFs after the header."""
    parts = [PNG_SIGNATURE]
    for kind, payload in chunks(png):
        if kind in (b"IHDR", b"PLTE", b"IDAT", b"IEND") or kind == b"tRNS":
            parts.append(_chunk(kind, payload))
        if kind == b"IHDR":
            parts.append(_chunk(b"vpAg", struct.pack(">IIB", page_w, page_h, 0)))
            parts.append(_chunk(b"oFFs", struct.pack(">iiB", x, y, 0)))
    return b"".join(parts)


def place_of(png):
    """(page width, page height, x, y) recorded in a PNG, or its own size at (0, 0) when untrimmed."""
    found = dict(chunks(png))
    w, h = size_of(png)
    page = struct.unpack(">II", found[b"vpAg"][:8]) if b"vpAg" in found else (w, h)
    at = struct.unpack(">ii", found[b"oFFs"][:8]) if b"oFFs" in found else (0, 0)
    return page[0], page[1], at[0], at[1]


def trim(convert, src, out):
    """Writes src, cropped, to out; the pixels of the crop are checked against the whole picture's.
    Returns the kept rectangle; a picture with nothing to cut is copied as it is."""
    raw, w, h = raw_rgba(convert, src)
    rect = kept_rect(raw, w, h)
    with open(src, "rb") as fh:
        whole = fh.read()
    if rect == (0, 0, w, h):
        with open(out, "wb") as fh:
            fh.write(whole)
        return rect
    kept = crop_rgba(raw, w, rect)
    encoded = _run([convert, "-size", "%dx%d" % rect[2:], "-depth", "8", "rgba:-", "-quality", "95",
                    "-define", "png:exclude-chunks=all", "PNG32:-"], kept)
    png = with_place(encoded, w, h, rect[0], rect[1])
    with open(out, "wb") as fh:
        fh.write(png)
    again, cw, ch = raw_rgba(convert, out)
    if (cw, ch) != rect[2:] or again != kept:
        raise RuntimeError("%s: the trimmed picture's pixels differ from the whole picture's" % src)
    return rect
