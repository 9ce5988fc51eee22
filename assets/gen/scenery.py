"""Backgrounds: full-canvas scenes shared in one look (soft gradients, a watercolour wash, paper grain)."""
import math

from svg import *


def grad(id_, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>') % (id_, top, bottom)


RAINBOW = (ROSE, SUN, MINT, SKY, LILAC)


def rainbow_arcs(cx, base, r, step, width=None, extra="", colours=RAINBOW):
    """Rainbow bands standing on the line `base` about cx: the outer one of radius r, each next one `step`
    inside it, each `width` wide (as wide as the step unless said)."""
    return "".join(path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r + k * step), f(base), f(r - k * step), f(r - k * step),
                                                      f(cx + r - k * step), f(base)), "none", c, width or step, extra)
                   for k, c in enumerate(colours))


def balloon(x, y, colour, rx=30, ry=38):
    """A balloon centred at (x, y) with its knot under it (its string is the caller's), lit from the upper left."""
    return (ellipse(x, y, rx, ry, colour, INK, 4) + poly([(x - 6, y + ry + 2), (x + 6, y + ry + 2), (x, y + ry - 4)], colour, INK, 2.5) +
            shine(x - rx / 3.0, y - ry * 7 / 19.0, rx / 5.0, ry * 6 / 19.0, -20, 0.7))


def cloud(cx, cy, s, alpha=0.9):
    """A soft cloud, lit from above with a violet shade along its belly."""
    puff = (circle(cx - 40 * s, cy, 34 * s, WHITE, None) + circle(cx, cy - 22 * s, 44 * s, WHITE, None) +
            circle(cx + 44 * s, cy, 32 * s, WHITE, None) + rect(cx - 74 * s, cy, 150 * s, 32 * s, 16 * s, WHITE, None))
    belly = ellipse(cx + 4 * s, cy + 24 * s, 70 * s, 9 * s, lighter(SHADOW_TONE, 0.75), None)
    return g(puff + belly + shine(cx - 18 * s, cy - 34 * s, 22 * s, 8 * s, -10, 0.8), None,
             'fill-opacity="%s" opacity="%s"' % (alpha, alpha))


def sky(top, bottom, id_="sky"):
    """A full-canvas gradient, a touch lighter a third of the way down where the light pools."""
    return ("<defs>%s</defs>" % vgradient(id_, ((0, top), (0.38, lit(mix(top, bottom, 0.4), 0.18)), (1, bottom))) +
            '<rect width="%d" height="%d" fill="url(#%s)"/>' % (W, H, id_))


def backdrop(body, seed, wash=True):
    """A background's finish: the watercolour wash, then the paper grain, both seeded. A night scene
    takes the grain alone: the wash's light would grey its dark wall."""
    return grained(washed(body, seed) if wash else body, seed, 3 if wash else 2)


def tufts(seed, n, area, colour=GREEN_D, alpha=0.5):
    """Little strokes of grass over a meadow, no outline."""
    import random
    r = random.Random(seed)
    out = []
    for _ in range(n):
        x = area[0] + r.random() * area[2]
        y = area[1] + r.random() * area[3]
        k = 6 + r.random() * 6
        out.append(path("M%s %s q%s %s %s %s M%s %s q%s %s %s %s" % (
            f(x), f(y), f(-2), f(-k), f(-5), f(-k * 1.3), f(x + 3), f(y), f(2), f(-k), f(6), f(-k * 1.2)),
            "none", colour, 2.5, 'stroke-opacity="%s"' % alpha))
    return "".join(out)


def meadow(y_top, colour=MINT, colour2=MINT_D):
    gid = "mead%d" % y_top
    far = "M0 %d Q160 %d 320 %d T640 %d L640 1096 L0 1096 Z" % (y_top, y_top - 50, y_top, y_top - 30)
    near = "M0 %d Q200 %d 380 %d T640 %d L640 1096 L0 1096 Z" % (y_top + 60, y_top + 10, y_top + 60, y_top + 40)
    return ("<defs>%s</defs>" % vgradient(gid, ((0, lit(colour, 0.3)), (0.25, colour), (1, shaded(colour, 0.12)))) +
            path(far, colour2, None) + path(far, "none", lit(colour2, 0.35), 5, 'transform="translate(0 3)"') +
            path(near, "url(#%s)" % gid, None) + path(near, "none", lit(colour, 0.5), 5, 'transform="translate(0 3)"') +
            tufts(y_top, 36, (0, y_top + 70, W, H - y_top - 80), colour2, 0.55))


def dots(seed, n, colour=WHITE, alpha=0.35, rmax=6, area=(0, 0, W, H)):
    import random
    r = random.Random(seed)
    out = []
    for _ in range(n):
        x = area[0] + r.random() * area[2]
        y = area[1] + r.random() * area[3]
        out.append(sparkle(x, y, 4 + r.random() * rmax, colour, alpha))
    return "".join(out)


def wallpaper(seed, colour, floor_y, motif="dot"):
    """A faint repeating motif over a wall, no outline: small dots, hearts, stars or flowers."""
    out = []
    for row, y in enumerate(range(40, floor_y - 40, 64)):
        for k, x in enumerate(range(20 + (32 if row % 2 else 0), W, 64)):
            if motif == "star":
                out.append(star(x, y, 7, colour, None, 0))
            elif motif == "heart":
                out.append(heart(x, y, 6, colour, None, 0))
            elif motif == "flower":
                out.append(flower(x, y, 9, colour, lighter(colour, 0.5), None, 0))
            else:
                out.append(circle(x, y, 4, colour, None))
    return g("".join(out), None, 'opacity="0.32"')


def floorboards(floor, floor_y, id_="floor"):
    """A wooden floor going away from us: lit far boards, darker near ones, board seams."""
    o = ["<defs>%s</defs>" % vgradient(id_, ((0, shaded(floor, 0.18)), (0.3, floor), (1, lit(floor, 0.12))))]
    o.append(rect(0, floor_y, W, H - floor_y, 0, "url(#%s)" % id_, None))
    for x in range(-40, W + 80, 120):
        o.append(line(x, floor_y, x - 60, H, darker(floor, 0.88), 4))
        o.append(line(x + 4, floor_y, x - 54, H, lit(floor, 0.4), 2, 'stroke-opacity="0.6"'))
    for k, y in enumerate((floor_y + 60, floor_y + 140, floor_y + 240)):
        for x in range(-40 + (k % 2) * 60, W, 240):
            o.append(line(x - (y - floor_y) * 0.5, y, x - (y - floor_y) * 0.5 + 4, y + 8, darker(floor, 0.85), 2.5))
    return "".join(o)


def wall_room(wall_top, wall_bottom, floor, floor_y, stripe=None, motif="dot"):
    o = [sky(wall_top, wall_bottom, "wall")]
    if stripe:
        for x in range(0, W, 80):
            o.append(rect(x, 0, 40, floor_y, 0, stripe, None, 0, 'fill-opacity="0.25"'))
    o.append(wallpaper(floor_y, lighter(wall_bottom, 0.6) if stripe else darker(wall_bottom, 0.9), floor_y, motif))
    # a soft light falling in from the upper left, and the room's corners a little darker
    o.append("<defs>%s</defs>" % ('<radialGradient id="roomlight" cx="0.2" cy="0.1" r="0.9">'
                                  '<stop offset="0" stop-color="%s" stop-opacity="0.45"/>'
                                  '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (LIGHT_TONE, LIGHT_TONE)))
    o.append(rect(0, 0, W, floor_y, 0, "url(#roomlight)", None))
    o.append(floorboards(floor, floor_y))
    o.append(rect(0, floor_y + 6, W, 26, 0, SHADOW_TONE, None, 0, 'fill-opacity="0.12"'))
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


def sunbeams(x, y, length, spread, n=4, colour=None, alpha=0.28, angle=35):
    """Soft shafts of light falling from (x, y) down and to the right, away from the upper-left light."""
    colour = colour or LIGHT_TONE
    gid = "beam%d_%d" % (x, y)
    o = ['<defs><linearGradient id="%s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
         '<stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient></defs>' % (gid, colour, f(alpha), colour)]
    for i in range(n):
        a = math.radians(angle + (i - (n - 1) / 2.0) * spread)
        w = 26 + 10 * (i % 2)
        ex, ey = x + length * math.cos(a), y + length * math.sin(a)
        nx, ny = -math.sin(a) * w, math.cos(a) * w
        o.append(poly([(x + i * 18, y), (x + i * 18 + nx * 0.3, y + ny * 0.3), (ex + nx, ey + ny), (ex - nx, ey - ny)],
                      "url(#%s)" % gid, None, 0))
    return "".join(o)


def frame_picture(x, y, w, h, inside, border=WOOD):
    """A small framed picture on a wall (SVG coordinates, top-left corner), hanging from a nail."""
    return (line(x + w / 2, y - 26, x + 8, y, INK, 2) + line(x + w / 2, y - 26, x + w - 8, y, INK, 2) +
            circle(x + w / 2, y - 26, 4, GREY, INK, 2) + rect(x, y, w, h, 8, border, INK, 4) +
            rect(x + 10, y + 10, w - 20, h - 20, 4, CREAM, INK, 2.5) + inside)


def potted_plant(cx, foot, s=1.0, pot=ROSE):
    """A plant in a pot standing with its foot at (cx, foot), SVG coordinates."""
    o = [contact_shadow(cx, foot, 40 * s, 8 * s, 0.35)]
    for a in (-50, -20, 10, 40):
        o.append(ellipse(cx + a * 0.5 * s, foot - 80 * s, 12 * s, 34 * s, GREEN, INK, 3, 'transform="rotate(%d %s %s)"' % (
            a, f(cx), f(foot - 50 * s))))
    o.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - 32 * s), f(foot - 56 * s), f(cx + 32 * s), f(foot - 56 * s),
                                                     f(cx + 24 * s), f(foot), f(cx - 24 * s), f(foot)), pot, INK, 4))
    o.append(rect(cx - 36 * s, foot - 64 * s, 72 * s, 14 * s, 5 * s, darker(pot, 0.9), INK, 3))
    return "".join(o)


def rug(cx, cy, rx, ry, colour, trim):
    return (contact_shadow(cx - SHADOW_DX, cy + 6, rx, ry * 0.9, 0.25) + ellipse(cx, cy, rx, ry, colour, INK, 4) +
            ellipse(cx, cy, rx - 18, ry - 10, "none", trim, 4, 'stroke-dasharray="10 8"') +
            ellipse(cx, cy, rx * 0.45, ry * 0.4, lighter(colour, 0.3), None))
