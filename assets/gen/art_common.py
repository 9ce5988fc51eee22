"""Common level widgets ("c_"), the exit popup ("e_"), and the files copied as they are."""
import math
import os
from svg import *
from scenery import balloon, rainbow_arcs, RAINBOW
from registry import add, add_button, copy, ASSETS


def coin(cx, cy, r, sw=SW):
    return (circle(cx, cy, r, SUN, INK, sw) + circle(cx, cy, r * 0.72, "none", SUN_D, sw * 0.8) +
            star(cx, cy, r * 0.42, SUN_D, None, 0, 0.5) + shine(cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.12))


def panel(x, y, w, h, fill=CREAM, border=PINK, r=40):
    """A popup card in SVG coordinates: soft shadow, coloured frame, a face with a faint pattern of hearts
    and dots and a stitched edge, lit from the upper left."""
    fx, fy, fw, fh = x + 16, y + 16, w - 32, h - 32
    cid = "pf%d_%d" % (x, y)
    pattern = []
    for row, py in enumerate(range(int(fy + 30), int(fy + fh - 10), 46)):
        for k, px in enumerate(range(int(fx + 26 + (23 if row % 2 else 0)), int(fx + fw - 10), 46)):
            pattern.append(heart(px, py, 5, lighter(border, 0.45), None, 0) if (row + k) % 3 == 0 else
                           circle(px, py, 3, lighter(border, 0.5), None))
    return (shadow(x + w / 2 + SHADOW_DX, y + h / 2 + 14, w / 2, h / 2, 0.22) +
            rect(x, y, w, h, r, border, INK, 6) + rect(x + 6, y + 5, w - 12, 8, 4, lit(border, 0.6), None, 0, 'fill-opacity="0.8"') +
            rect(fx, fy, fw, fh, r - 14, fill, INK, 3) +
            '<defs><clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath></defs>' % (
                cid, f(fx), f(fy), f(fw), f(fh), f(r - 14)) +
            g("".join(pattern), None, 'clip-path="url(#%s)" opacity="0.55"' % cid) +
            rect(fx + 9, fy + 9, fw - 18, fh - 18, r - 20, "none", lighter(border, 0.2), 2.5, 'stroke-dasharray="8 7" stroke-opacity="0.8"') +
            "".join(circle(x + 34 + i * (w - 68) / 8.0, y + 8, 4, WHITE, None, 0, 'fill-opacity="0.8"') for i in range(9)))


def rays(cx, cy, r, colour=SUN, n=14, alpha=0.35):
    """Soft rays of light round a point, no outline."""
    o = []
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 180.0 / n)
        o.append(poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
                      colour, None, 0, 'fill-opacity="%s"' % alpha))
    return "".join(o)


def confetti(seed, n, area):
    import random
    rnd = random.Random(seed)
    o = []
    for _ in range(n):
        x = area[0] + rnd.random() * area[2]
        y = area[1] + rnd.random() * area[3]
        c = (PINK, SUN, MINT, SKY, LILAC, ROSE)[rnd.randrange(6)]
        o.append(rect(x, y, 12, 7, 2, c, None, 0, 'transform="rotate(%d %s %s)"' % (rnd.randrange(180), f(x), f(y))))
    return "".join(o)


def ribbon(cx, cy, w, label, colour=ROSE, size=44):
    h = 74
    return (poly([(cx - w / 2 - 40, cy - h / 2 + 14), (cx - w / 2 + 6, cy - h / 2 + 14), (cx - w / 2 + 6, cy + h / 2 + 14),
                  (cx - w / 2 - 40, cy + h / 2 + 14), (cx - w / 2 - 22, cy + 14)], darker(colour), INK, 5) +
            poly([(cx + w / 2 + 40, cy - h / 2 + 14), (cx + w / 2 - 6, cy - h / 2 + 14), (cx + w / 2 - 6, cy + h / 2 + 14),
                  (cx + w / 2 + 40, cy + h / 2 + 14), (cx + w / 2 + 22, cy + 14)], darker(colour), INK, 5) +
            rect(cx - w / 2, cy - h / 2, w, h, 18, colour, INK, 6) + text(cx, cy + size * 0.35, label, size))


def icon_home(cx, cy, s):
    return (poly([(cx - s, cy - s * 0.05), (cx, cy - s * 0.9), (cx + s, cy - s * 0.05)], WHITE, INK, 4) +
            rect(cx - s * 0.7, cy - s * 0.15, s * 1.4, s * 0.95, 6, WHITE, INK, 4) +
            rect(cx - s * 0.2, cy + s * 0.25, s * 0.4, s * 0.55, 5, PINK_D, INK, 3))


def icon_again(cx, cy, s):
    d = "M%s %s A%s %s 0 1 1 %s %s" % (f(cx + s * 0.75), f(cy + s * 0.2), f(s * 0.78), f(s * 0.78), f(cx + s * 0.1),
                                       f(cy - s * 0.78))
    return (path(d, "none", INK, s * 0.42) + path(d, "none", WHITE, s * 0.26) +
            poly([(cx - s * 0.15, cy - s * 1.15), (cx + s * 0.45, cy - s * 0.8), (cx - s * 0.1, cy - s * 0.38)], WHITE, INK, 4))


def icon_arrow(cx, cy, s, fill=WHITE):
    return poly([(cx - s * 0.8, cy - s * 0.3), (cx, cy - s * 0.3), (cx, cy - s * 0.8), (cx + s * 0.9, cy),
                 (cx, cy + s * 0.8), (cx, cy + s * 0.3), (cx - s * 0.8, cy + s * 0.3)], fill, INK, 5)


def icon_grid(cx, cy, s):
    o = ""
    for i, c in enumerate((PINK, SUN, MINT, SKY)):
        x = cx - s * 0.55 + (i % 2) * s * 1.1
        y = cy - s * 0.55 + (i // 2) * s * 1.1
        o += rect(x - s * 0.42, y - s * 0.42, s * 0.84, s * 0.84, 8, c, INK, 4)
    return o


def icon_tick(cx, cy, s, fill=WHITE):
    d = "M%s %s L%s %s L%s %s" % (f(cx - s * 0.7), f(cy), f(cx - s * 0.15), f(cy + s * 0.55), f(cx + s * 0.75), f(cy - s * 0.6))
    return path(d, "none", INK, s * 0.5) + path(d, "none", fill, s * 0.3)


def icon_cross(cx, cy, s, fill=WHITE):
    d = "M%s %s L%s %s M%s %s L%s %s" % (f(cx - s * 0.6), f(cy - s * 0.6), f(cx + s * 0.6), f(cy + s * 0.6),
                                         f(cx + s * 0.6), f(cy - s * 0.6), f(cx - s * 0.6), f(cy + s * 0.6))
    return path(d, "none", INK, s * 0.5) + path(d, "none", fill, s * 0.3)


def icon_play(cx, cy, s, fill=WHITE):
    return poly([(cx - s * 0.45, cy - s * 0.7), (cx + s * 0.75, cy), (cx - s * 0.45, cy + s * 0.7)], fill, INK, 5)


def promo_icon(i):
    w = 112
    o = [rect(6, 8, w - 12, w - 12, 26, INK, None, 0, 'fill-opacity="0.25"'),
         rect(4, 4, w - 12, w - 12, 26, (SKY, PINK, MINT, LILAC)[i], INK, 5)]
    c = w / 2 - 4
    if i == 0:   # a cupcake
        o.append(poly([(c - 30, c + 2), (c + 30, c + 2), (c + 22, c + 36), (c - 22, c + 36)], WOOD, INK, 4))
        o.append(path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (c - 34, c + 4, c - 30, c - 40, c, c - 36, c + 30, c - 40,
                                                              c + 34, c + 4), PINK, INK, 4))
        o.append(circle(c, c - 40, 8, RED, INK, 3))
    elif i == 1:  # a crown
        o.append(poly([(c - 34, c + 24), (c - 38, c - 20), (c - 16, c), (c, c - 30), (c + 16, c), (c + 38, c - 20),
                       (c + 34, c + 24)], SUN, INK, 4))
        o.append(circle(c, c + 8, 7, ROSE, INK, 3))
    elif i == 2:  # a flower
        o.append(flower(c, c, 38, PINK, SUN, INK, 4))
    else:         # a magic star
        o.append(star(c, c, 38, SUN, INK, 4))
        o.append(sparkle(c + 30, c - 30, 12))
    o.append(shine(30, 26, 16, 8, -30, 0.5))
    return doc(w, w, "".join(o))


def balloons(x, y, which):
    """A bunch of balloons whose strings are tied at (x, y): each (dx, height, colour) floats that far
    across and up, its string curving down to the knot."""
    o = []
    for dx, h, c in which:
        bx, by = x + dx, y - h
        o.append(path("M%s %s Q%s %s %s %s" % (f(bx), f(by + 34), f(bx - dx * 0.2 + 8), f(by + h * 0.6), f(x), f(y)),
                      "none", INK, 2))
    for dx, h, c in which:
        bx, by = x + dx, y - h
        o.append(balloon(bx, by, c, 26, 32))
    o.append(circle(x, y, 5, ROSE, INK, 2.5))
    return "".join(o)


def card_garland(y):
    """Flowers and hearts along the bottom of the level-complete card, under its lowest buttons."""
    o = [path("M70 %s Q320 %s 570 %s" % (f(y - 6), f(y + 10), f(y - 6)), "none", GREEN_D, 3)]
    for k in range(11):
        x = 80 + k * 48
        yy = y + 4 - 6 * abs(k - 5) / 5.0
        o.append(flower(x, yy, 12, (PINK, SUN, LILAC, SKY)[k % 4], WHITE, INK, 2) if k % 2 == 0 else
                 heart(x, yy, 7, ROSE, INK, 2))
    return "".join(o)


def exit_rainbow(cx, base):
    """A small rainbow over two puffs of cloud, low in the middle of the exit card, between its icons."""
    o = [rainbow_arcs(cx, base, 84, 13, 12, colours=RAINBOW[:4])]
    o.append(path("M%s %s A84 84 0 0 1 %s %s" % (f(cx - 90), f(base), f(cx + 90), f(base)), "none", INK, 2.5,
                  'stroke-opacity="0.5"'))
    for side in (-1, 1):
        x = cx + side * 78
        o.append(ellipse(x + 4, base + 14, 40, 6, SHADOW_TONE, None, 0, 'fill-opacity="0.12"') +
                 circle(x - 18, base + 2, 14, WHITE, INK, 3) + circle(x + 2, base - 8, 18, WHITE, INK, 3) +
                 circle(x + 22, base + 2, 13, WHITE, INK, 3) + rect(x - 30, base, 62, 14, 7, WHITE, None) +
                 line(x - 28, base + 14, x + 30, base + 14, INK, 3))
    o.append(sparkle(cx - 120, base - 70, 8, SUN) + sparkle(cx + 116, base - 62, 6, SUN))
    return "".join(o)


def draw():
    # hint arrow: points down-left, to the spot it sits above and to the right of
    # (a finger-sized box: 96 points, the arrow drawn a little larger about the same centre)
    add("c_arrow.png", grown(84, 84, 96, 96, g(icon_arrow(42, 42, 34, SUN), "rotate(135 42 42)"), 1.12))
    # the stuck hint's pointing hand: its fingertip is the picture's anchor, at (0.3, 0.95)
    hand = [rect(22, 56, 74, 62, 26, SKIN, INK, 5),
            circle(58, 60, 11, SKIN, INK, 4), circle(74, 63, 11, SKIN, INK, 4), circle(88, 70, 10, SKIN, INK, 4),
            rect(22, 4, 22, 74, 11, SKIN, INK, 5), ellipse(24, 90, 10, 18, SKIN, INK, 4, 'transform="rotate(-30 24 90)"'),
            rect(30, 56, 50, 30, 14, SKIN, None), line(44, 64, 44, 80, SKIN_D, 3),
            rect(34, 112, 54, 16, 6, SKY, INK, 4), shine(30, 24, 3, 12, 0, 0.7)]
    add("c_hint_hand.png", doc(110, 130, "".join(hand)))
    add_button("c_btn_collect.png", doc(230, 96, round_button(230, 96, GREEN, coin(44, 46, 22, 4), "") +
                                        text(134, 62, "Collect", 40)))
    add_button("c_btn_next.png", doc(120, 120, round_button(120, 120, GREEN, icon_arrow(62, 60, 34))))
    add_button("c_btn_store_1.png", doc(340, 120, round_button(340, 120, PINK_D, "") +
                                        rect(34, 30, 76, 56, 12, WHITE, INK, 4) + icon_play(74, 58, 22, RED) +
                                        text(208, 74, "+50", 46, SUN) + coin(292, 58, 24, 4)))
    add_button("c_btn_store_2.png", doc(300, 96, round_button(300, 96, LILAC_D, "") + text(150, 62, "Get coins", 38)))
    add_button("c_btn_store_3.png", doc(84, 84, round_button(84, 84, RED, icon_cross(42, 42, 24))))
    add("c_coin.png", doc(72, 72, coin(36, 36, 31)))
    # price tags: shown at 0.7 a little above an item's centre, so the tag is drawn at the top of its
    # picture, over the ring between two items and clear of the item's icon
    for k, price in enumerate((50, 60, 80, 100)):
        add("c_coin_%d.png" % (k + 1), doc(110, 96, shadow(57, 30, 50, 20, 0.2) + rect(4, 2, 102, 48, 24, WHITE, INK, 5) +
                                           coin(30, 26, 18, 4) +
                                           text(76, 39, str(price), 32 if price < 100 else 28, SUN_D, INK, 2)))
    # purchase card: its buy and cancel buttons sit at (100, 58) and (260, 58), the price at (220, 188)
    add("c_coin_bg.png", doc(360, 340, panel(4, 4, 352, 332, CREAM, LILAC) + text(180, 82, "Buy it?", 44, PINK) +
                             rect(110, 340 - 188 - 34, 160, 68, 34, SUN_D, INK, 4, 'fill-opacity="0.9"') +
                             coin(146, 340 - 188, 26)))
    add_button("c_coin_buy.png", doc(140, 72, round_button(140, 72, GREEN, "") + text(70, 49, "Buy", 34)))
    add("c_coin_cancel.png", doc(140, 72, round_button(140, 72, RED, "") + text(70, 49, "No", 34)))
    add("c_coin_menu.png", doc(210, 72, rect(4, 6, 202, 60, 30, CREAM, INK, 5) + coin(38, 36, 26) +
                               rect(70, 18, 122, 36, 18, WHITE, None, 0, 'fill-opacity="0.6"') +
                               # a soft inset to the slot, so it reads as a window even with no number in it
                               rect(72, 19, 118, 12, 6, LILAC, None, 0, 'fill-opacity="0.35"') +
                               rect(84, 46, 94, 4, 2, LILAC, None, 0, 'fill-opacity="0.25"') +
                               sparkle(176, 36, 6, SUN)))
    # level-complete card: canvas-sized, its buttons sit at canvas points
    o = [panel(30, Y(870), 580, 530, CREAM, PINK), rays(320, Y(715), 190, SUN, 16, 0.3),
         confetti(4, 26, (70, Y(840), 500, 170)), ribbon(320, Y(850), 330, "Well done!", ROSE, 46)]
    for i, (x, y, r) in enumerate(((210, 705, 40), (320, 725, 52), (430, 705, 40))):
        o.append(star(x, Y(y), r, SUN, INK, 6))
        o.append(shine(x - r * 0.25, Y(y) - r * 0.2, r * 0.2, r * 0.1))
    for x, y in ((80, 780), (560, 780), (120, 640), (520, 640)):
        o.append(sparkle(x, Y(y), 18, SUN))
    o.append(card_garland(Y(870) + 530 - 34))
    # balloons tied to the card's top corners float above it, clear of the coin counter's place
    o.append(balloons(72, Y(870) + 14, ((-46, 110, PINK), (6, 150, SKY), (40, 96, SUN))) +
             balloons(568, Y(870) + 14, ((-40, 96, LILAC), (-6, 150, MINT), (46, 110, ROSE))))
    add("c_complete.png", doc(W, H, "".join(o)))
    add_button("c_home.png", doc(120, 120, round_button(120, 120, SKY_D, icon_home(60, 62, 34))))
    add_button("c_play_again.png", doc(120, 120, round_button(120, 120, SUN_D, icon_again(60, 62, 30))))
    add_button("c_next.png", doc(130, 130, round_button(130, 130, GREEN, icon_arrow(67, 65, 38))))
    add_button("c_rate_us.png", doc(110, 110, round_button(110, 110, ROSE, star(55, 57, 32, SUN, INK, 4))))
    add_button("c_more_games.png", doc(110, 110, round_button(110, 110, LILAC_D, icon_grid(55, 56, 30))))
    # coin store: canvas-sized, its buttons sit at canvas points
    o = [panel(50, Y(770), 540, 440, CREAM, SUN_D), text(320, Y(700), "More coins?", 50, PINK),
         text(320, Y(655), "Watch a short video", 28, LILAC_D, INK, 1.5)]
    for i, (x, y) in enumerate(((230, 420), (275, 400), (320, 425), (365, 402), (410, 420), (300, 450), (345, 452))):
        o.append(coin(x, Y(y), 30))
    add("c_store_bg.png", doc(W, H, "".join(o)))
    # exit popup
    add("e_overlay_black.png", doc(W, H, rect(0, 0, W, H, 0, "#000000", None)))
    o = [panel(30, Y(800), 580, 480, CREAM, LILAC), text(320, Y(715), "Leave the game?", 44, PINK),
         text(320, Y(475), "More fun games!", 30, LILAC_D, INK, 1.5), exit_rainbow(320, Y(362)),
         heart(320, Y(400), 26, PINK, INK, 4)]
    add("e_overlay.png", doc(W, H, "".join(o)))
    # yes and no sit 115 points apart: each a round button as big as that leaves, with a big tick and cross
    add_button("e_btn_yes.png", doc(110, 110, round_button(110, 110, GREEN, icon_tick(56, 56, 40))))
    add_button("e_btn_no.png", doc(110, 110, round_button(110, 110, RED, icon_cross(55, 55, 32))))
    for i in range(4):
        add("sh_moreGames%d.png" % (i + 1), promo_icon(i))

    # files copied as they are
    for name in ("p_done.plist", "p_final_screen.plist", "p_hairs.plist", "p_touch.plist"):
        copy(name, os.path.join(ASSETS, "particles", name))
    fonts = {
        "f_DalelandsUncialCondensed.otf": ("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
                                           "/usr/share/doc/fonts-dejavu-extra/copyright"),
        "f_MarkerFelt.ttf": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                             "/usr/share/doc/fonts-comic-neue/copyright"),
        "f_HoboStd.otf": ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                          "/usr/share/doc/fonts-comic-neue/copyright"),
        "f_MYRIADPROREGULAR.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/doc/fonts-dejavu-core/copyright"),
    }
    for name, (font, licence) in fonts.items():
        copy(name, font)
        copy(name + ".LICENSE.txt", licence, extra=True)


draw()
