"""Small helpers for writing the pack's SVG drawings: palette, shapes, text, documents."""
import math
import re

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

# The time of day of each level lights the shared colours (assets/STYLE.md).
PALETTES = {
    "morning": {"wall": ("#ffefc4", "#ffdcae"), "floor": "#e8b98a", "sky": ("#ffe9c9", "#fff3dc", "#d9f0ff"),
                "glow": "#fff1b8", "accent": PINK},
    "day": {"wall": ("#e4f8f1", "#cdeee3"), "floor": "#b9d9f0", "sky": ("#a9defa", "#d4efff", "#fff1f6"),
            "glow": "#ffffff", "accent": MINT_D},
    "evening": {"wall": ("#ffe6bf", "#ffd4a8"), "floor": "#e3a98a", "sky": ("#ffc6a8", "#ffd9c4", "#f7c8e0"),
                "glow": "#ffd59a", "accent": ROSE},
    "night": {"wall": (NIGHT, NIGHT_L), "floor": "#8d6fb3", "sky": ("#231d4a", "#3d3566", "#5c5196"),
              "glow": SUN, "accent": LILAC},
}

FONT = "Comic Neue"
SW = 5  # outline width at canvas scale


def Y(y):
    """Canvas y (origin bottom-left, y up) to SVG y (y down)."""
    return H - y


def doc(w, h, body, view=None):
    """A whole drawing. Every outlined shape gets its light and shadow tone (toned), and the shared
    definitions the body refers to (tones, soft shadows, grain) are written once at its top."""
    vb = view if view is not None else (0, 0, w, h)
    body = toned(body)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">\n'
            '%s%s\n</svg>\n') % (w, h, vb[0], vb[1], vb[2], vb[3], shared_defs(body), body)


def grown(w, h, new_w, new_h, body, k=1.0):
    """A w x h drawing in a new_w x new_h picture, drawn k times larger about its centre: a picture
    placed by its centre keeps its place while its box (what a finger hits) grows."""
    return doc(new_w, new_h, g(body, "translate(%s %s) scale(%s) translate(%s %s)" % (
        f(new_w / 2.0), f(new_h / 2.0), f(k), f(-w / 2.0), f(-h / 2.0))))


# ---- light, shadow and grain (assets/STYLE.md) ----
# The light comes from the upper left for the whole game: lit sides up-left, shadow tones down-right,
# contact shadows a little to the right of what stands.
LIGHT_TONE = "#fff8e8"   # mixed into the lit side of a shape
SHADOW_TONE = "#6a4a8a"  # mixed into its shadowed side: a soft violet, never grey
SHADOW_DX = 6            # how far right of its foot a contact shadow sits


def mix(a, b, k):
    """Colour a moved k of the way to colour b."""
    a, b = a.lstrip("#"), b.lstrip("#")
    return "#%02x%02x%02x" % tuple(int(round(int(a[i:i + 2], 16) * (1 - k) + int(b[i:i + 2], 16) * k)) for i in (0, 2, 4))


def lit(c, k=0.32):
    return mix(c, LIGHT_TONE, k)


def shaded(c, k=0.24):
    return mix(c, SHADOW_TONE, k)


def tone_defs(c):
    """The two tones of a colour: a linear one for flat things, a round one for balls and discs."""
    h = c.lstrip("#").lower()
    return ('<linearGradient id="tn%s" x1="0.15" y1="0" x2="0.75" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.45" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<radialGradient id="tr%s" cx="0.5" cy="0.5" r="0.62" fx="0.34" fy="0.3"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>') % (
        h, lit(c), c, shaded(c), h, lit(c, 0.4), c, shaded(c, 0.28))


_OUTLINED = re.compile(r'<(circle|ellipse|rect|path)( [^>]*?)fill="#([0-9a-fA-F]{6})" stroke="%s"' % INK)


def toned(body):
    """Outlined shapes filled with their colour's tone instead of the flat colour (circles and ellipses
    lit like balls, the rest like boards); shapes without an outline keep their flat colour."""
    def one(m):
        kind = "tr" if m.group(1) in ("circle", "ellipse") else "tn"
        return '<%s%sfill="url(#%s%s)" stroke="%s"' % (m.group(1), m.group(2), kind, m.group(3).lower(),
                                                      line_colour("#" + m.group(3)))
    return _OUTLINED.sub(one, body)


def line_colour(fill):
    """An outline drawn in a deep tone of its own fill's colour rather than one ink for everything, as a
    painter's line holds the colour it goes round."""
    return mix(fill, INK, 0.72)


def shared_defs(body):
    defs = []
    for h in sorted(set(re.findall(r'url\(#t[nr]([0-9a-f]{6})\)', body))):
        defs.append(tone_defs("#" + h))
    if "url(#soft)" in body:
        defs.append('<radialGradient id="soft"><stop offset="0" stop-color="%s" stop-opacity="1"/>'
                    '<stop offset="0.55" stop-color="%s" stop-opacity="0.6"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (SHADOW_TONE, SHADOW_TONE, SHADOW_TONE))
    for seed, amount in sorted(set(re.findall(r'url\(#grain(\d+)_(\d+)\)', body))):
        defs.append(_grain_filter(int(seed), int(amount)))
    for seed in sorted(set(re.findall(r'url\(#wash(\d+)\)', body))):
        defs.append(_wash_filter(int(seed)))
    return "<defs>%s</defs>\n" % "".join(defs) if defs else ""


def _grain_filter(seed, amount):
    """Fine paper grain over what is drawn: dark and light specks, amount in hundredths of opacity."""
    a = amount / 100.0
    return ('<filter id="grain%d_%d" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="%d" result="n"/>'
            '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.36  0 0 0 0 0.23  0 0 0 0 0.29  %s 0 0 0 %s" result="dark"/>'
            '<feColorMatrix in="n" type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 0.96  0 %s 0 0 %s" result="light"/>'
            '<feMerge result="g"><feMergeNode in="dark"/><feMergeNode in="light"/></feMerge>'
            '<feComposite in="g" in2="SourceAlpha" operator="in" result="gi"/>'
            '<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="gi"/></feMerge></filter>') % (
        seed, amount, seed, f(a * 4), f(-a * 1.6), f(a * 4), f(-a * 1.6))


def _wash_filter(seed):
    """A watercolour wash: slow, soft changes of light over a painted area, as a brush leaves them."""
    return ('<filter id="wash%d" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.006 0.018" numOctaves="3" seed="%d" result="n"/>'
            '<feColorMatrix in="n" type="matrix" values="0 0 0 0 1  0 0 0 0 0.97  0 0 0 0 0.9  0.7 0 0 0 -0.28" result="light"/>'
            '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.5  0 0 0 0 0.32  0 0 0 0 0.45  0 -0.2 0 0 0.085" result="dark"/>'
            '<feMerge result="w"><feMergeNode in="light"/><feMergeNode in="dark"/></feMerge>'
            '<feComposite in="w" in2="SourceAlpha" operator="in" result="wi"/>'
            '<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="wi"/></feMerge></filter>') % (seed, seed)


def grained(body, seed=1, amount=6):
    """The drawing with a fine paper grain over its painted pixels (deterministic: a fixed seed)."""
    return '<g filter="url(#grain%d_%d)">%s</g>' % (seed, amount, body)


def washed(body, seed=1):
    """The drawing with a watercolour wash over its painted pixels."""
    return '<g filter="url(#wash%d)">%s</g>' % (seed, body)


def vgradient(id_, stops, horizontal=False):
    """A gentle gradient through (offset, colour) stops, top to bottom (or left to right)."""
    end = 'x2="1" y2="0"' if horizontal else 'x2="0" y2="1"'
    return '<linearGradient id="%s" x1="0" y1="0" %s>%s</linearGradient>' % (
        id_, end, "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops))


def wash_rect(x, y, w, h, id_, top, bottom, rx=0):
    """A rectangle painted with a gentle top-to-bottom gradient (a sky, a wall, a card's face)."""
    return "<defs>%s</defs>" % vgradient(id_, ((0, top), (1, bottom))) + rect(x, y, w, h, rx, "url(#%s)" % id_, None)


def contact_shadow(cx, cy, rx, ry=None, alpha=0.3):
    """The soft shadow under something that stands on (cx, cy), thrown a little right, away from the light."""
    ry = ry if ry is not None else rx * 0.22
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#soft)" opacity="%s"/>' % (
        f(cx + SHADOW_DX), f(cy), f(rx), f(ry), f(alpha))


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
    """A soft shadow of the given size, darkest in its middle."""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#soft)" opacity="%s"/>' % (
        f(cx), f(cy), f(rx), f(ry), f(min(1.0, alpha * 2.0)))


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
