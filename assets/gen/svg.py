"""Small helpers for writing the pack's SVG drawings: palette, shapes, text, documents."""
import math

W, H = 640, 1096  # the game canvas, points

# One small warm palette for the whole game.
INK = "#5b3a4a"        # soft dark outline
PINK = "#ff9ec4"
PINK_D = "#e8709f"
ROSE = "#ff6f91"
LILAC = "#c3a6ff"
LILAC_D = "#9b7fe0"
MINT = "#8fe0c4"
MINT_D = "#5cc4a2"
SUN = "#ffd86b"
SUN_D = "#f2b441"
SKY = "#a9defa"
SKY_D = "#74bfe8"
CREAM = "#fff4e6"
SKIN = "#ffdcc6"
SKIN_D = "#f5bfa0"
BLUSH = "#ff9fae"
HAIR = "#b0683e"
HAIR_D = "#8c4a2a"
WOOD = "#d9a06b"
WOOD_D = "#b37a48"
WHITE = "#ffffff"
GREY = "#d8cfd6"
NIGHT = "#3d3566"
NIGHT_L = "#5c5196"
RED = "#ff6b6b"
GREEN = "#7ed957"
GREEN_D = "#4fb33a"

FONT = "Comic Neue"
SW = 5  # outline width at canvas scale


def Y(y):
    """Canvas y (origin bottom-left, y up) to SVG y (y down)."""
    return H - y


def doc(w, h, body, view=None):
    vb = view if view is not None else (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">\n'
            '%s\n</svg>\n') % (w, h, vb[0], vb[1], vb[2], vb[3], body)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def st(fill, stroke=INK, sw=SW, extra=""):
    s = 'fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    if extra:
        s += " " + extra
    return s


def circle(cx, cy, r, fill, stroke=INK, sw=SW, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), st(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=SW, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), st(fill, stroke, sw, extra))


def rect(x, y, w, h, rx, fill, stroke=INK, sw=SW, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(rx), st(fill, stroke, sw, extra))


def path(d, fill, stroke=INK, sw=SW, extra=""):
    return '<path d="%s" %s/>' % (d, st(fill, stroke, sw, extra))


def line(x1, y1, x2, y2, stroke=INK, sw=SW, extra=""):
    return '<path d="M%s %s L%s %s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" %s/>' % (
        f(x1), f(y1), f(x2), f(y2), stroke, f(sw), extra)


def poly(pts, fill, stroke=INK, sw=SW, extra="", closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, extra)


def text(x, y, s, size, fill=WHITE, stroke=INK, sw=None, anchor="middle", weight="bold", extra=""):
    sw = sw if sw is not None else max(2.0, size / 9.0)
    outline = ""
    if stroke:
        outline = ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="%s" '
                   'fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" %s>%s</text>') % (
            f(x), f(y), FONT, weight, f(size), anchor, stroke, f(sw * 2), extra, s)
    return outline + ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="%s" '
                      'fill="%s" %s>%s</text>') % (f(x), f(y), FONT, weight, f(size), anchor, fill, extra, s)


def g(body, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, body)


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r, fill=SUN, stroke=INK, sw=SW, inner=0.5, n=5, rot=-90):
    return poly(star_pts(cx, cy, r, r * inner, n, rot), fill, stroke, sw)


def heart(cx, cy, s, fill=ROSE, stroke=INK, sw=SW):
    d = ("M{x} {y1} C{xl1} {y2} {xl2} {y3} {x} {y4} C{xr2} {y3} {xr1} {y2} {x} {y1} Z").format(
        x=f(cx), y1=f(cy - s * 0.35), xl1=f(cx - s * 0.2), y2=f(cy - s * 1.0), xl2=f(cx - s * 1.2), y3=f(cy - s * 0.1),
        y4=f(cy + s * 0.85), xr2=f(cx + s * 1.2), xr1=f(cx + s * 0.2))
    return path(d, fill, stroke, sw)


def flower(cx, cy, r, petal=PINK, centre=SUN, stroke=INK, sw=SW, n=5):
    out = []
    for i in range(n):
        a = math.radians(-90 + i * 360.0 / n)
        out.append(circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.45, petal, stroke, sw))
    out.append(circle(cx, cy, r * 0.38, centre, stroke, sw))
    return "".join(out)


def shine(cx, cy, rx, ry, rot=-30, alpha=0.55):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" fill-opacity="%s" transform="rotate(%s %s %s)"/>' % (
        f(cx), f(cy), f(rx), f(ry), alpha, f(rot), f(cx), f(cy))


def sparkle(cx, cy, r, fill=WHITE, alpha=0.9):
    d = "M{x} {t} Q{x} {y} {r_} {y} Q{x} {y} {x} {b} Q{x} {y} {l} {y} Q{x} {y} {x} {t} Z".format(
        x=f(cx), y=f(cy), t=f(cy - r), b=f(cy + r), l=f(cx - r), r_=f(cx + r))
    return '<path d="%s" fill="%s" fill-opacity="%s"/>' % (d, fill, alpha)


def shadow(cx, cy, rx, ry, alpha=0.18):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="%s"/>' % (f(cx), f(cy), f(rx), f(ry), INK, alpha)


def darker(hex_colour, k=0.8):
    h = hex_colour.lstrip("#")
    r, gg, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))


def lighter(hex_colour, k=0.5):
    h = hex_colour.lstrip("#")
    r, gg, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(gg + (255 - gg) * k), int(b + (255 - b) * k))


def round_button(w, h, fill, icon="", label="", label_size=None, ring=WHITE):
    """A round (or pill) button filling a w x h box, with an icon drawn in the same box."""
    r = min(w, h) / 2 - SW
    out = [shadow(w / 2, h / 2 + 4, w / 2 - SW, h / 2 - SW, 0.25)]
    if abs(w - h) < 2:
        out.append(circle(w / 2, h / 2, r, fill))
        out.append(circle(w / 2, h / 2, r - 9, "none", ring, 3, 'stroke-opacity="0.6"'))
        out.append(shine(w / 2 - r * 0.35, h / 2 - r * 0.45, r * 0.32, r * 0.16))
    else:
        out.append(rect(SW, SW, w - 2 * SW, h - 2 * SW - 4, (h - 2 * SW) / 2, fill))
        out.append(shine(w * 0.3, h * 0.3, w * 0.18, h * 0.1, 0))
    out.append(icon)
    if label:
        size = label_size or h * 0.42
        out.append(text(w / 2, h / 2 + size * 0.33, label, size))
    return "".join(out)


def pressed(svg_doc):
    """The pressed look of a button: same size, a little darker and pushed down."""
    head, rest = svg_doc.split(">", 1)
    body, tail = rest.rsplit("</svg>", 1)
    import re
    m = re.search(r'width="(\d+)" height="(\d+)"', head)
    w, h = int(m.group(1)), int(m.group(2))
    filt = ('<defs><filter id="pressdark"><feColorMatrix type="matrix" values="0.8 0 0 0 0  0 0.8 0 0 0  0 0 0.8 0 0  0 0 0 1 0"/>'
            '</filter></defs>')
    return head + ">" + filt + '<g filter="url(#pressdark)" transform="translate(%s %s) scale(0.95)">' % (
        f(w * 0.025), f(h * 0.025 + 3)) + body + "</g></svg>" + tail


def thick(svg_text, k):
    """The same drawing with every outline k times wider (for drawings shown much smaller)."""
    import re
    return re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%s"' % f(float(m.group(1)) * k), svg_text)
