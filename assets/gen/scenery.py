"""Backgrounds: full-canvas scenes shared in one look (soft gradients, flat shapes)."""
from svg import *


def grad(id_, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>') % (id_, top, bottom)


def cloud(cx, cy, s, alpha=0.9):
    return g(circle(cx - 40 * s, cy, 34 * s, WHITE, None) + circle(cx, cy - 22 * s, 44 * s, WHITE, None) +
             circle(cx + 44 * s, cy, 32 * s, WHITE, None) + rect(cx - 74 * s, cy, 150 * s, 32 * s, 16 * s, WHITE, None),
             None, 'fill-opacity="%s" opacity="%s"' % (alpha, alpha))


def sky(top, bottom, id_="sky"):
    return "<defs>%s</defs>" % grad(id_, top, bottom) + '<rect width="%d" height="%d" fill="url(#%s)"/>' % (W, H, id_)


def meadow(y_top, colour=MINT, colour2=MINT_D):
    return (path("M0 %d Q160 %d 320 %d T640 %d L640 1096 L0 1096 Z" % (y_top, y_top - 50, y_top, y_top - 30), colour2, None) +
            path("M0 %d Q200 %d 380 %d T640 %d L640 1096 L0 1096 Z" % (y_top + 60, y_top + 10, y_top + 60, y_top + 40),
                 colour, None))


def dots(seed, n, colour=WHITE, alpha=0.35, rmax=6, area=(0, 0, W, H)):
    import random
    r = random.Random(seed)
    out = []
    for _ in range(n):
        x = area[0] + r.random() * area[2]
        y = area[1] + r.random() * area[3]
        out.append(sparkle(x, y, 4 + r.random() * rmax, colour, alpha))
    return "".join(out)


def wall_room(wall_top, wall_bottom, floor, floor_y, stripe=None):
    o = [sky(wall_top, wall_bottom, "wall")]
    if stripe:
        for x in range(0, W, 80):
            o.append(rect(x, 0, 40, floor_y, 0, stripe, None, 0, 'fill-opacity="0.25"'))
    o.append(rect(0, floor_y, W, H - floor_y, 0, floor, None))
    for x in range(-40, W, 120):
        o.append(line(x, floor_y, x - 60, H, darker(floor, 0.9), 4))
    o.append(rect(0, floor_y - 14, W, 22, 0, WHITE, INK, 4))
    return "".join(o)


def window(x, y, w, h, sky_top=SKY, sky_bottom=CREAM, night=False):
    """A window in SVG coordinates (x, y is its top-left corner)."""
    o = ["<defs>%s</defs>" % grad("win%d%d" % (x, y), sky_top, sky_bottom),
         rect(x, y, w, h, 16, WOOD, INK, 6),
         rect(x + 14, y + 14, w - 28, h - 28, 8, "url(#win%d%d)" % (x, y), INK, 4)]
    if night:
        o.append(path("M%d %d a30 30 0 1 0 26 40 a24 24 0 1 1 -26 -40 Z" % (x + w * 0.62, y + h * 0.25), SUN, INK, 3))
        o.append(dots(x + y, 6, WHITE, 0.9, 5, (x + 20, y + 20, w - 40, h - 40)))
    else:
        o.append(cloud(x + w * 0.4, y + h * 0.55, 0.5))
    o.append(line(x + w / 2, y + 14, x + w / 2, y + h - 14, INK, 5) + line(x + w / 2, y + 14, x + w / 2, y + h - 14, WOOD, 2))
    o.append(line(x + 14, y + h / 2, x + w - 14, y + h / 2, INK, 5))
    return "".join(o)
