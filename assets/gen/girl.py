"""The fairy girl, drawn once as layers in her own frame (head top y=0, feet y=1000, centre x=0,
y down) and placed on each screen with one transform."""
import math

from svg import *

DRESS_STYLES = {
    # name: (main colour, trim colour, pattern)
    "default": (PINK, WHITE, "dots"),
    1: (LILAC, SUN, "stars"),
    2: (MINT, PINK, "flowers"),
    3: (SUN, ROSE, "ruffle"),
    4: (SKY, WHITE, "hearts"),
    5: (ROSE, SUN, "layers"),
    6: ("#ffb37a", LILAC, "rainbow"),
}

WING_STYLES = {
    1: (SKY, WHITE, "round"),
    2: (PINK, WHITE, "round"),
    3: (LILAC, SUN, "pointed"),
    4: (MINT, WHITE, "butterfly"),
    5: (SUN, ROSE, "pointed"),
    6: ("#ffc4e1", SKY, "butterfly"),
}


def body(top="under", legs=True):
    o = []
    # long hair behind the head (shared by both hair styles)
    o.append(path("M-150 150 C-170 260 -160 350 -120 390 L120 390 C160 350 170 260 150 150 C120 40 -120 40 -150 150 Z",
                  HAIR_D, INK, 6))
    if legs:
        for sx in (-1, 1):
            o.append(rect(sx * 30 - 19, 600, 38, 360, 18, SKIN, INK, 6))
            o.append(rect(sx * 30 - 21, 860, 42, 96, 12, WHITE, INK, 5))
            o.append(line(sx * 30 - 18, 884, sx * 30 + 18, 884, PINK, 6))
            o.append(ellipse(sx * 36, 968, 42, 24, PINK_D, INK, 6))
            o.append(shine(sx * 36 - 12, 960, 12, 6, 0, 0.5))
    o.append(rect(-22, 280, 44, 60, 12, SKIN, INK, 6))
    if top == "under":
        o.append(path("M-66 330 Q0 310 66 330 L78 600 Q0 620 -78 600 Z", CREAM, INK, 6))
    elif top == "pyjama":
        o.append(path("M-80 330 Q0 305 80 330 L110 620 Q0 650 -110 620 Z", SKY, INK, 6))
        for (x, y) in ((-40, 400), (30, 450), (-20, 540), (50, 570)):
            o.append(star(x, y, 14, SUN, INK, 3))
    # ears and head
    for sx in (-1, 1):
        o.append(ellipse(sx * 124, 195, 20, 26, SKIN, INK, 6))
    o.append(ellipse(0, 175, 128, 122, SKIN, INK, 6))
    for sx in (-1, 1):
        o.append(ellipse(sx * 80, 232, 24, 14, BLUSH, None, 0, 'fill-opacity="0.7"'))
    o.append(path("M-6 205 Q0 214 6 205", "none", SKIN_D, 4))
    return "".join(o)


def nightgown():
    o = [path("M-70 325 Q0 300 70 325 L150 860 Q0 900 -150 860 Z", CREAM, INK, 6)]
    o.append(path("M-150 860 Q-110 880 -75 868 Q-37 892 0 872 Q37 892 75 868 Q110 880 150 860", "none", SKY_D, 5))
    for (x, y) in ((-60, 480), (40, 560), (-30, 680), (80, 760), (-95, 800), (20, 430)):
        o.append(path("M%d %d a16 16 0 1 0 14 22 a12 12 0 1 1 -14 -22 Z" % (x, y), SUN, INK, 3))
    return "".join(o)


def _brow(x, sx, lift=0, arch=0):
    return path("M%s %s Q%s %s %s %s" % (f(x - 20), f(138 - lift), f(x), f(128 - lift - arch), f(x + 20), f(136 - lift)),
                "none", HAIR_D, 5)


def _open_eye(x, sx, rx=24, ry=29, pupil=1.0):
    return (ellipse(x, 188, rx, ry, WHITE, INK, 5) +
            ellipse(x + sx * 2, 192, 17 * pupil, 22 * pupil, "#6b3fa0", None) +
            ellipse(x + sx * 2, 195, 9 * pupil, 12 * pupil, "#3b2150", None) +
            circle(x - 6, 181, 7, WHITE, None) + circle(x + 7, 201, 3.5, WHITE, None))


def _lashes(x, sx, y0=165, y1=163):
    return path("M%d %d L%d %d M%d %d L%d %d" % (x + sx * 16, y0, x + sx * 26, y0 - 12, x + sx * 6, y1, x + sx * 12, y1 - 13),
                "none", INK, 4)


# Her eyes by mood. "open" and "closed" are the blink's two pictures; the others replace the open one
# while she feels so, and blink with the same closed picture.
EYES = ("open", "closed", "happy", "wide", "sleepy")


def _cut_eye(x, sx, kind, shown):
    """The open eye with only the part inside `shown` drawn: a lid or a smiling cheek over the rest is
    the face itself, so no patch of flat skin lies on her lit face (or over her blush)."""
    cut = "eyecut%s%d" % (kind, sx + 1)
    return ('<defs><clipPath id="%s"><path d="%s"/></clipPath></defs>' % (cut, shown) +
            g(_open_eye(x, sx), None, 'clip-path="url(#%s)"' % cut))


def eyes(kind="open"):
    if kind is True:
        kind = "open"
    elif kind is False:
        kind = "closed"
    o = []
    for sx in (-1, 1):
        x = sx * 46
        if kind == "open":
            o.append(_brow(x, sx))
            o.append(_open_eye(x, sx))
            o.append(_lashes(x, sx))
        elif kind == "happy":
            # smiling eyes: the cheeks push the lower lids up into a curve, the brows lift
            o.append(_brow(x, sx, 8, 4))
            o.append(_cut_eye(x, sx, "happy", "M%s 140 L%s 140 L%s 200 Q%s 184 %s 200 Z" % (
                f(x - 32), f(x + 32), f(x + 32), f(x), f(x - 32))))
            o.append(path("M%s 201 Q%s 185 %s 201" % (f(x - 25), f(x), f(x + 25)), "none", INK, 5))
            o.append(sparkle(x + sx * 30, 160, 9, SUN))
            o.append(_lashes(x, sx))
        elif kind == "wide":
            # surprise: round eyes, small pupils, the brows high and arched
            o.append(_brow(x, sx, 18, 8))
            o.append(_open_eye(x, sx, 27, 33, 0.72))
            o.append(_lashes(x, sx, 160, 157))
        elif kind == "sleepy":
            # heavy lids over the upper half, the brows tired: lifted where they meet
            inner, outer = x - sx * 20, x + sx * 20
            o.append(path("M%s 142 Q%s 136 %s 132" % (f(outer), f(x), f(inner)), "none", HAIR_D, 5))
            # the lids' edge a deep curve, so what shows of the eye is a soft crescent under it
            o.append(_cut_eye(x, sx, "sleepy", "M%s 190 Q%s 218 %s 190 L%s 230 L%s 230 Z" % (
                f(x - 32), f(x), f(x + 32), f(x + 32), f(x - 32))))
            o.append(path("M%s 190 Q%s 216 %s 190" % (f(x - 25), f(x), f(x + 25)), "none", INK, 6))
            o.append(path("M%d 199 L%d 207" % (x + sx * 20, x + sx * 27), "none", INK, 3.5))
        else:  # closed
            o.append(_brow(x, sx))
            o.append(path("M%d 188 Q%d 206 %d 188" % (x - 22, x, x + 22), "none", INK, 6))
            o.append(path("M%d 197 L%d 207 M%d 200 L%d 212" % (x + sx * 14, x + sx * 22, x + sx * 4, x + sx * 7),
                          "none", INK, 4))
    return "".join(o)


# the upper teeth of the open smile: six, following the lip's curve
TEETH_X = [-37.5, -22.5, -7.5, 7.5, 22.5, 37.5]


def _tooth_top(x):
    return 230 + 6 * (1 - (x / 46.0) ** 2) * 0.5


def _tooth(x, fill, stroke, sw, extra=""):
    w = 13.6 if abs(x) < 30 else 12.4
    top = _tooth_top(x)
    bottom = top + (21 if abs(x) < 30 else 18)
    return path("M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(x - w / 2), f(top), f(x + w / 2), f(top), f(x + w / 2), f(bottom - 5),
        f(x + w / 2), f(bottom), f(x), f(bottom), f(x - w / 2), f(bottom), f(x - w / 2), f(bottom - 5)),
        fill, stroke, sw, extra)


def lips(open_=False, teeth=False, mood=None):
    if mood == "happy":
        # a wide open laugh: upper teeth, a tongue, the corners pulled up into the cheeks
        return (path("M-42 230 Q0 242 42 230 Q36 282 0 286 Q-36 282 -42 230 Z", "#c2455e", INK, 5) +
                path("M-34 236 Q0 246 34 236 L32 246 Q0 254 -32 246 Z", WHITE, None) +
                ellipse(0, 272, 18, 9, "#ff8fa3", None) +
                path("M-42 230 Q0 242 42 230 Q36 282 0 286 Q-36 282 -42 230 Z", "none", INK, 5) +
                path("M-50 226 Q-46 232 -41 230 M50 226 Q46 232 41 230", "none", INK, 4))
    if mood == "o":
        # a small round "oh!"
        return ellipse(0, 250, 13, 16, "#c2455e", INK, 5) + ellipse(0, 257, 7, 5, "#ff8fa3", None)
    if teeth:
        return (path("M-52 226 Q0 232 52 226 Q44 292 0 296 Q-44 292 -52 226 Z", "#c2455e", INK, 5) +
                ellipse(0, 280, 22, 10, "#ff8fa3", None) +
                "".join(_tooth(x, WHITE, INK, 2.5) for x in TEETH_X) +
                "".join(shine(x - 3, _tooth_top(x) + 7, 1.6, 4, 0, 0.9) for x in (-22.5, 7.5)))
    if open_:
        return (ellipse(0, 246, 20, 22, "#c2455e", INK, 5) + ellipse(0, 258, 11, 7, "#ff8fa3", None))
    return path("M-24 238 Q0 258 24 238 Q0 248 -24 238 Z", ROSE, INK, 5)


def teeth_stain():
    """A yellow film on each tooth, from the gum down to an uneven edge, so the clean white tips still
    show; a few darker spots."""
    o = []
    for i, x in enumerate(TEETH_X):
        w = 13.6 if abs(x) < 30 else 12.4
        top = _tooth_top(x)
        depth = (14, 16, 12, 15, 13, 11)[i]
        o.append(path("M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x - w / 2 + 0.5), f(top + 0.5), f(x + w / 2 - 0.5), f(top + 0.5), f(x + w / 2 - 0.5), f(top + depth - 2),
            f(x + w / 4), f(top + depth + 3), f(x), f(top + depth - 1), f(x - w / 4), f(top + depth - 4),
            f(x - w / 2 + 0.5), f(top + depth)), "#e2b93e", "#b58d2c", 1.5, 'fill-opacity="0.9"'))
    for (x, y, r) in ((-33, 238, 2.4), (-20, 242, 2), (-5, 237, 2.6), (10, 243, 2), (25, 238, 2.4), (38, 239, 1.8)):
        o.append(circle(x, y, r, "#a87a22", None, 0, 'fill-opacity="0.8"'))
    return "".join(o)


def hair(neat=True):
    o = []
    if neat:
        o.append(path("M-150 250 C-175 120 -130 40 0 38 C130 40 175 120 150 250 C140 200 128 160 110 130 "
                      "C70 150 20 130 0 108 C-30 140 -80 150 -112 128 C-128 160 -140 200 -150 250 Z", HAIR, INK, 6))
        o.append(path("M-95 70 C-60 50 -20 46 10 52", "none", "#d98c5a", 8))
        # a bow
        o.append(path("M88 62 L132 34 L140 84 Z", PINK, INK, 5) + path("M88 62 L60 22 L44 72 Z", PINK, INK, 5) +
                 circle(90, 62, 13, PINK_D, INK, 5))
    else:
        o.append(path("M-150 250 C-190 200 -150 170 -170 130 C-150 120 -160 70 -120 70 C-120 30 -70 30 -60 10 "
                      "C-30 30 -10 -10 20 18 C40 0 80 20 80 40 C120 20 150 60 130 90 C180 100 160 150 170 170 "
                      "C150 190 180 220 150 250 C140 200 128 160 110 130 C80 160 40 120 20 140 C0 110 -40 150 -60 120 "
                      "C-80 150 -100 120 -112 140 C-128 170 -140 200 -150 250 Z", HAIR, INK, 6))
        # bed hair: soft puffs pushed out every which way, each with a loose curl at its end
        puffs = ((-70, 44, -115, 46), (10, 30, -80, 50), (88, 48, -45, 44), (146, 124, 5, 40),
                 (-150, 118, -165, 40), (152, 206, 35, 34), (-156, 200, 195, 34))
        lobes, curls = [], []
        for i, (x, y, ang, ln) in enumerate(puffs):
            a = math.radians(ang)
            cx, cy = x + ln * 0.42 * math.cos(a), y + ln * 0.42 * math.sin(a)
            lobes.append(ellipse(cx, cy, ln * 0.62, 21, HAIR, INK, 6, 'transform="rotate(%s %s %s)"' % (f(ang), f(cx), f(cy))))
            tx, ty = x + ln * 0.98 * math.cos(a), y + ln * 0.98 * math.sin(a)
            side = 1 if i % 2 else -1
            nx, ny = -math.sin(a) * side, math.cos(a) * side
            if i % 2:
                continue
            # a few fine flyaway hairs out of every other puff
            bx, by = tx - math.cos(a) * 12, ty - math.sin(a) * 12
            ex, ey = tx + math.cos(a) * 14, ty + math.sin(a) * 14
            d = "M%s %s C%s %s %s %s %s %s" % (
                f(bx), f(by), f(bx + (ex - bx) * 0.35 + nx * 10), f(by + (ey - by) * 0.35 + ny * 10),
                f(bx + (ex - bx) * 0.65 - nx * 10), f(by + (ey - by) * 0.65 - ny * 10), f(ex), f(ey))
            curls.append(path(d, "none", INK, 3.5))
        o = lobes + o + curls
        o.append(path("M-40 60 C-20 80 10 70 30 90", "none", HAIR_D, 5))
    return "".join(o)


# How each arm is held, from the shoulder (x * side, 350): the line of the arm and where the hand is.
ARM_POSES = {
    "down": ("M{a} 350 C{b} 420 {c} 500 {d} 590", (124, 598), 0),
    # stretched up and out beside her head, in a morning stretch
    "up": ("M{a} 350 C{e} 330 {f} 250 {g} 130", (196, 118), -25),
    # waving hello beside her head
    "wave": ("M{a} 350 C{h} 380 {i} 330 {j} 220", (196, 196), 15),
    # the hand resting on her hip
    "hip": ("M{a} 350 C{k} 400 {l} 470 {m} 486", (92, 486), 80),
}


def _arm(sx, pose, sleeve):
    shape, (hx, hy), tilt = ARM_POSES[pose]
    d = shape.format(a=sx * 64, b=sx * 118, c=sx * 150, d=sx * 126, e=sx * 160, f=sx * 215, g=sx * 200,
                     h=sx * 150, i=sx * 196, j=sx * 196, k=sx * 140, l=sx * 150, m=sx * 100)
    o = [path(d, "none", INK, 46) + path(d, "none", SKIN, 34)]
    if pose == "down":
        o.append(ellipse(sx * hx, hy, 25, 27, SKIN, INK, 6))
        o.append(path("M%d 590 Q%d 606 %d 618" % (sx * 108, sx * 114, sx * 122), "none", SKIN_D, 3))
    else:
        rot = 'transform="rotate(%s %s %s)"' % (f(sx * tilt), f(sx * hx), f(hy))
        o.append(ellipse(sx * hx, hy, 25, 27, SKIN, INK, 6, rot))
        # the thumb, on the side towards her
        o.append(ellipse(sx * (hx - 22), hy + 4, 9, 12, SKIN, INK, 5, rot))
        o.append(ellipse(sx * hx, hy, 18, 20, SKIN, None, 0, rot))
    if sleeve:
        o.append(ellipse(sx * 72, 358, 34, 30, sleeve, INK, 6))
    return "".join(o)


def arms(sleeve=None, pose=("down", "down")):
    """Her arms; `pose` names how her left and right arm (as seen) are held, from ARM_POSES."""
    return "".join(_arm(sx, pose[i], sleeve) for i, sx in enumerate((-1, 1)))


def _pattern(kind, main, trim):
    o = []
    if kind == "dots":
        for (x, y) in ((-70, 560), (0, 620), (75, 575), (-110, 660), (40, 670), (110, 655), (-30, 500), (35, 430)):
            o.append(circle(x, y, 10, trim, None))
    elif kind == "stars":
        for (x, y) in ((-80, 580), (10, 640), (90, 590), (-30, 460), (40, 520), (-120, 670), (120, 672)):
            o.append(star(x, y, 18, trim, INK, 3))
    elif kind == "flowers":
        for (x, y) in ((-85, 600), (20, 650), (95, 600), (-20, 470), (-125, 675), (120, 680)):
            o.append(flower(x, y, 22, trim, SUN, INK, 3))
    elif kind == "ruffle":
        for y in (560, 620):
            o.append(path("M%d %d " % (-110 - (y - 560) * 0.6, y) + " ".join(
                "Q%d %d %d %d" % (-110 - (y - 560) * 0.6 + 20 + i * 40 * (1 + (y - 560) / 400.0), y + 18,
                                  -110 - (y - 560) * 0.6 + 40 + i * 40 * (1 + (y - 560) / 400.0), y) for i in range(6)),
                "none", trim, 6))
    elif kind == "hearts":
        for (x, y) in ((-75, 590), (15, 640), (95, 595), (-20, 480), (-120, 670), (120, 675)):
            o.append(heart(x, y, 20, trim, INK, 3))
    elif kind == "layers":
        o.append(path("M-140 600 Q0 640 140 600 L170 700 Q0 740 -170 700 Z", lighter(main, 0.35), INK, 5))
    elif kind == "rainbow":
        for i, c in enumerate((ROSE, SUN, MINT, SKY)):
            y = 560 + i * 36
            o.append(path("M%d %d Q0 %d %d %d" % (-100 - i * 16, y, y + 30, 100 + i * 16, y), "none", c, 14))
    return "".join(o)


def dress(style="default"):
    main, trim, kind = DRESS_STYLES[style]
    o = []
    o.append(path("M-72 330 Q0 305 72 330 L80 480 Q0 500 -80 480 Z", main, INK, 6))
    o.append(path("M-80 470 Q0 495 80 470 L175 700 " +
                  " ".join("Q%d %d %d %d" % (175 - 35 * i - 17, 728, 175 - 35 * (i + 1), 700) for i in range(10)) + " Z",
                  main, INK, 6))
    o.append(_pattern(kind, main, trim))
    o.append(path("M-80 474 Q0 500 80 474", "none", trim, 12))
    o.append(path("M-80 474 Q0 500 80 474", "none", INK, 3))
    o.append(path("M-40 326 Q0 350 40 326", "none", trim, 8))
    for sx in (-1, 1):
        o.append(ellipse(sx * 74, 352, 36, 32, main, INK, 6))
        o.append(shine(sx * 74 - 10, 342, 12, 7, -20, 0.45))
    o.append(shine(-40, 400, 16, 40, 10, 0.3))
    return "".join(o)


# The wings meet on her back at the shoulder blades (her shoulders are at y 330-360, her waist at 474).
WING_ROOT = 400


def _round_wing(sx, main):
    """Round wings that spread sideways from the shoulder blades: the top of the big lobe runs along
    the shoulder line, so on the selection screen they stay below the level cards beside her head."""
    up = ("M{a} 395 C{b} 352 {c} 347 {d} 349 C{e} 351 {f} 346 {g} 378 "
          "C{h} 412 {i} 452 {j} 456 C{k} 462 {l} 442 {a} 422 Z").format(
        a=sx * 30, b=sx * 80, c=sx * 150, d=sx * 200, e=sx * 262, f=sx * 316, g=sx * 320,
        h=sx * 324, i=sx * 282, j=sx * 222, k=sx * 150, l=sx * 80)
    lo = ("M{a} 428 C{b} 440 {c} 452 {d} 484 C{e} 508 {f} 526 {g} 516 C{h} 502 {i} 464 {a} 444 Z").format(
        a=sx * 30, b=sx * 90, c=sx * 160, d=sx * 196, e=sx * 212, f=sx * 178, g=sx * 150, h=sx * 104, i=sx * 62)
    return (path(up, main, INK, 6, 'fill-opacity="0.92"') +
            path(lo, lighter(main, 0.3), INK, 6, 'fill-opacity="0.92"') +
            path("M%d 372 Q%d 360 %d 366" % (sx * 200, sx * 240, sx * 280), "none", WHITE, 6,
                 'stroke-opacity="0.6"'))


def wings(style=1, flap=False):
    main, trim, kind = WING_STYLES[style]
    o = []
    for sx in (-1, 1):
        if kind == "round":
            o.append(_round_wing(sx, main))
            o.append(circle(sx * 262, 404, 18, trim, INK, 3))
            o.append(circle(sx * 166, 486, 12, trim, INK, 3))
            o.append(sparkle(sx * 300, 372, 12))
            continue
        if kind == "pointed":
            up = "M%d 390 Q%d 250 %d 160 Q%d 330 %d 410 Z" % (sx * 30, sx * 180, sx * 340, sx * 290, sx * 30)
            lo = "M%d 420 Q%d 470 %d 620 Q%d 520 %d 450 Z" % (sx * 30, sx * 240, sx * 230, sx * 120, sx * 30)
        else:  # butterfly
            up = "M%d 390 C%d 120 %d 200 %d 300 C%d 360 %d 400 %d 400 Z" % (
                sx * 30, sx * 200, sx * 380, sx * 330, sx * 300, sx * 180, sx * 30)
            lo = "M%d 420 C%d 430 %d 560 %d 600 C%d 640 %d 520 %d 440 Z" % (
                sx * 30, sx * 260, sx * 270, sx * 200, sx * 140, sx * 60, sx * 30)
        o.append(path(up, main, INK, 6, 'fill-opacity="0.92"'))
        o.append(path(lo, lighter(main, 0.3), INK, 6, 'fill-opacity="0.92"'))
        o.append(circle(sx * 190, 280, 20, trim, INK, 3))
        o.append(circle(sx * 130, 500, 14, trim, INK, 3))
        o.append(sparkle(sx * 240, 250, 16))
    body_ = "".join(o)
    if flap:
        # half-closed: narrower and a little shorter, about the point where they meet on her back
        return g(body_, "translate(0 %d) scale(0.72 0.86) translate(0 -%d)" % (WING_ROOT, WING_ROOT))
    return body_


# Where the girl stands on each screen: centre x, canvas y of her head top (y up), scale.
PLACES = {
    "sh": (190, 690, 0.64),
    "ss": (320, 665, 0.62),
    "sa": (165, 720, 0.66),
    "sw": (262, 1015, 0.955),
    "sdt": (312, 925, 0.832),
    "soh": (480, 610, 0.55),
    "sss": (320, 633, 0.42),
    "pop": (290, 858, 1.47),  # the big close-up in the hair and teeth popups
}


def place(key, body_):
    cx, top, s = PLACES[key]
    return g(body_, "translate(%s %s) scale(%s)" % (f(cx), f(H - top), f(s)))


# the cream face of the popup card (soh_bpop.png), so nothing of her lies over the card's frame
POP_CLIP = '<defs><clipPath id="popclip"><rect x="72" y="174" width="496" height="726" rx="32"/></clipPath></defs>'


def closeup_window(body_, centre, size):
    """A cut-out of the close-up frame of the given size, centred on a canvas point (y up), kept
    inside the card's face like the close-up itself."""
    cx, cy = centre
    w, h = size
    return doc(w, h, POP_CLIP + '<g clip-path="url(#popclip)">' + place("pop", body_) + "</g>",
               (cx - w / 2.0, H - cy - h / 2.0, w, h))


def _moods(eyes_name, lips_name, sleepy=False):
    """The pictures of her moods on a screen whose eyes and lips are layers of their own."""
    moods = {eyes_name % "happy": eyes("happy"), eyes_name % "wide": eyes("wide"),
             lips_name % "happy": lips(mood="happy"), lips_name % "oh": lips(mood="o")}
    if sleepy:
        moods[eyes_name % "sleepy"] = eyes("sleepy")
    return moods


def _in_bed(kind, mood=None):
    return body(top="pyjama", legs=False) + eyes(kind) + lips(mood=mood) + hair(True)


def level_layers(key):
    """Her layers on a level screen, by file name: the pictures the level names, then her moods' (happy
    at praise, surprised as a close-up opens, sleepy), and a pose that fits the level."""
    if key == "sw":
        # just awake, sleepy until the first praise: one arm up in a morning stretch
        layers = {"sw_chr.png": body() + nightgown(), "sw_arm.png": arms(CREAM, ("up", "down")),
                  "sw_eyes_open.png": eyes("open"), "sw_eyes_close.png": eyes("closed"),
                  "sw_lips.png": lips(), "sw_lips_open.png": lips(open_=True),
                  "sw_scatered_hairs.png": hair(False), "sw_hairs.png": hair(True)}
        layers.update(_moods("sw_eyes_%s.png", "sw_lips_%s.png", sleepy=True))
    elif key == "sdt":
        # tied up for her treatment: her arms stay by her sides, under the ropes
        layers = {"sdt_chr.png": body(), "sdt_arms.png": arms(), "sdt_eyes_open.png": eyes("open"),
                  "sdt_eyes_close.png": eyes("closed"), "sdt_lips.png": lips(), "sdt_hairs.png": hair(False),
                  "sdt_hairs_1.png": hair(True), "sdt_dress.png": dress()}
        for n in range(1, 7):
            layers["sdt_dress_%d.png" % n] = dress(n)
            layers["sdt_wings_%d.png" % n] = wings(n)
        layers.update(_moods("sdt_eyes_%s.png", "sdt_lips_%s.png"))
    elif key == "soh":
        # at her front door: waving hello, the other hand on her hip
        layers = {"soh_chr.png": body() + arms(None, ("wave", "hip")) + dress(3) + hair(True),
                  "soh_eye_open.png": eyes("open"), "soh_lips_1.png": lips()}
        layers.update(_moods("soh_eye_%s.png", "soh_lips_%s.png"))
    elif key == "sss":
        # in bed, one picture each: drowsy, then asleep once the night's tasks are done
        layers = {"sss_sleeping_chr.png": _in_bed("closed"), "sss_sleeping_chr_sleepy.png": _in_bed("sleepy"),
                  "sss_sleeping_chr_happy.png": _in_bed("happy", "happy"),
                  "sss_sleeping_chr_wide.png": _in_bed("wide", "o")}
    else:
        raise KeyError(key)
    return layers


def closeup_layers():
    """Her face in the hair and teeth close-ups (a big smile, for the brush), by file name: the picture
    the levels name, then her moods' eyes over the same mouth, so the teeth's stain still fits."""
    def face(kind):
        return body(legs=False) + dress() + eyes(kind) + lips(teeth=True)
    return {"sdt_chr_pop.png": face("open"), "sdt_chr_pop_happy.png": face("happy"),
            "sdt_chr_pop_wide.png": face("wide"), "sdt_chr_pop_sleepy.png": face("sleepy")}
