"""The five levels: collect things ("sct_"), wake-up ("sw_"), doctor ("sdt_"), open house ("soh_"),
sleeping ("sss_")."""
import math
import re
from svg import *
from registry import add
import girl
from girl import place, POP_CLIP, closeup_window
from fairy import fairy_friend, WING
from scenery import *
from art_common import coin, panel, icon_tick


def canvas(body):
    return doc(W, H, body)


def tool_button(w, col, icon):
    """A tray tool: a round badge with its object drawn on it."""
    return doc(w, w, round_button(w, w, col, "") + circle(w / 2, w / 2, w / 2 - 16, CREAM, None, 0, 'fill-opacity="0.85"') + icon)


def title_plate(label, colour, y=866, w=None):
    """A close-up card's title on a little cream plate with a coloured rim, over whatever the face shows."""
    w = w or 26 * len(label) + 60
    return (shadow(320 + 4, Y(y) - 6, w / 2, 32, 0.18) + rect(320 - w / 2, Y(y) - 44, w, 62, 31, CREAM, INK, 4) +
            rect(320 - w / 2 + 8, Y(y) - 37, w - 16, 48, 24, "none", colour, 3, 'stroke-opacity="0.7"') +
            text(320, Y(y), label, 40, colour))


def rainbow(cx, base, r):
    """A small rainbow standing on a cloud, for pictures on walls."""
    return (rainbow_arcs(cx, base, r, 6, colours=RAINBOW[:4]) + cloud(cx - r * 0.9, base - 4, 0.25, 1) +
            cloud(cx + r * 0.9, base - 4, 0.25, 1))


def jar(cx, foot, w, h, glass, lid, inside=None):
    """A small jar standing with its foot at (cx, foot), SVG coordinates: glass, a lid and what is in it."""
    o = [contact_shadow(cx, foot, w * 0.55, 5, 0.3),
         rect(cx - w / 2, foot - h, w, h, w * 0.25, glass, INK, 3.5, 'fill-opacity="0.9"')]
    if inside:
        o.append(rect(cx - w / 2 + 4, foot - h * 0.6, w - 8, h * 0.6 - 4, w * 0.2, inside, None, 0, 'fill-opacity="0.85"'))
    o.append(rect(cx - w / 2 - 3, foot - h - 10, w + 6, 13, 5, lid, INK, 3))
    o.append(shine(cx - w * 0.22, foot - h * 0.6, 3, h * 0.22, 0, 0.7))
    return "".join(o)


# ---- little objects shared by several screens (drawn in a box, origin top-left) ----

def toothbrush(x, y, s, rot, colour):
    body_ = (rect(-9, -10, 18, 120, 9, colour, INK, 4) + rect(-12, -52, 24, 46, 8, WHITE, INK, 4) +
             "".join(line(-6 + i * 6, -50, -6 + i * 6, -32, SKY_D, 3) for i in range(3)) + shine(-3, 40, 3, 30, 0, 0.5))
    return g(body_, "translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(rot), f(s)))


def toothpaste(x, y, s, rot=0):
    body_ = (path("M-30 -50 L30 -50 L24 40 L-24 40 Z", WHITE, INK, 4) + rect(-30, -58, 60, 12, 4, MINT_D, INK, 4) +
             rect(-10, 40, 20, 16, 4, MINT, INK, 4) + rect(-20, -20, 40, 30, 6, MINT, None) + star(0, -5, 10, WHITE, None))
    return g(body_, "translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(rot), f(s)))


def comb_shape(x, y, s, colour=PINK, rot=0):
    teeth = "".join(rect(-64 + i * 11, 0, 6, 26, 3, colour, INK, 2.5) for i in range(12))
    body_ = teeth + rect(-70, -20, 140, 26, 12, colour, INK, 4) + shine(-30, -10, 20, 4, 0, 0.5)
    return g(body_, "translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(rot), f(s)))


def gem(cx, cy, r, colour):
    pts = [(cx - r, cy - r * 0.2), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8), (cx + r, cy - r * 0.2),
           (cx, cy + r)]
    return (poly(pts, colour, INK, 5) + poly([(cx - r, cy - r * 0.2), (cx + r, cy - r * 0.2)], "none", INK, 3, "", False) +
            poly([(cx - r * 0.55, cy - r * 0.8), (cx - r * 0.25, cy - r * 0.2), (cx, cy + r), (cx + r * 0.25, cy - r * 0.2),
                  (cx + r * 0.55, cy - r * 0.8)], "none", INK, 2.5, 'stroke-opacity="0.6"', False) +
            shine(cx - r * 0.4, cy - r * 0.45, r * 0.2, r * 0.1, -20, 0.8))


def wand(w, h, kind, colour):
    cx = w / 2
    o = [rect(cx - 6, 48, 12, h - 56, 6, colour, INK, 4), rect(cx - 8, h - 34, 16, 26, 6, darker(colour), INK, 3)]
    if kind == "star":
        o.append(star(cx, 40, 34, SUN, INK, 5))
    elif kind == "heart":
        o.append(heart(cx, 40, 30, ROSE, INK, 5))
    else:
        o.append(path("M%s 8 a32 32 0 1 0 30 46 a26 26 0 1 1 -30 -46 Z" % f(cx + 4), SKY, INK, 5))
    o.append(sparkle(cx + 28, 14, 9, WHITE) + sparkle(cx - 30, 64, 7, WHITE))
    return doc(w, h, "".join(o))


# ---- Collect Things ----

# the grinder: its hopper takes a stone at (280, 618) and its spout drops powder at (322, 488)
_grinder = [line(60, 300, 52, 372, INK, 16) + line(60, 300, 52, 372, WOOD_D, 10),
     line(220, 300, 228, 372, INK, 16) + line(220, 300, 228, 372, WOOD_D, 10),
     poly([(170, 18), (300, 18), (262, 112), (208, 112)], GREY, INK, 6),
     ellipse(235, 20, 65, 14, "#9d8f98", INK, 5),
     rect(40, 108, 220, 196, 30, ROSE, INK, 6), rect(64, 130, 172, 60, 14, CREAM, INK, 3),
     star(150, 160, 20, SUN, INK, 3),
     rect(240, 178, 56, 36, 8, GREY, INK, 5), rect(262, 206, 30, 16, 4, "#9d8f98", INK, 4),
     circle(40, 200, 34, SUN, INK, 6), line(40, 200, 12, 150, INK, 8), circle(12, 150, 12, WOOD, INK, 4),
     shine(80, 250, 24, 8, 0, 0.4)]
GRINDER = "".join(_grinder)


# the washbasin under the big brush of the brush card (in the brush's 500 x 720 picture)
WASHBASIN = "".join([
    contact_shadow(170, 640, 190, 16, 0.35),
    rect(70, 668, 200, 52, 0, WHITE, INK, 5), rect(140, 640, 60, 80, 8, lighter(SKY, 0.4), INK, 4),
    path("M-10 560 L350 560 Q340 650 170 652 Q0 650 -10 560 Z", WHITE, INK, 6),
    ellipse(170, 566, 160, 22, lighter(SKY, 0.55), INK, 4), ellipse(170, 572, 40, 8, SKY_D, INK, 3),
    rect(-20, 540, 380, 26, 12, lighter(SKY, 0.3), INK, 5),
    rect(300, 480, 26, 64, 10, GREY, INK, 4), path("M300 486 Q250 480 246 510 L262 512 Q266 498 300 500 Z", GREY, INK, 4),
    circle(313, 474, 14, ROSE, INK, 3), shine(-4, 548, 60, 5, 0, 0.6)])
BRUSH_CUP = "".join([rect(128, 470, 84, 76, 16, PINK, INK, 5), rect(122, 462, 96, 18, 8, ROSE, INK, 4),
                     heart(170, 510, 12, WHITE, INK, 2.5), shine(144, 500, 5, 16, 0, 0.6)])


CUBBIES = [(205, 770), (435, 770), (205, 520), (435, 520)]


# what each cubby of the shelf holds once collected, drawn where it sits
CUBBY_THINGS = [
    lambda: toothpaste(CUBBIES[0][0], Y(CUBBIES[0][1]) + 10, 1.3, -15),
    lambda: toothbrush(CUBBIES[1][0], Y(CUBBIES[1][1]) + 10, 1.2, 30, PINK),
    lambda: "".join(coin(CUBBIES[2][0] + dx, Y(CUBBIES[2][1]) + dy, 28)
                    for dx, dy in ((-40, 60), (0, 64), (40, 58), (-20, 30), (22, 28), (0, -2))),
    lambda: (rect(CUBBIES[3][0] - 70, Y(CUBBIES[3][1]) + 20, 140, 70, 30, SKY, INK, 5) +
             ellipse(CUBBIES[3][0], Y(CUBBIES[3][1]) + 22, 70, 18, "#fff0fa", INK, 4) +
             "".join(sparkle(CUBBIES[3][0] + dx, Y(CUBBIES[3][1]) + dy, 10, LILAC) for dx, dy in ((-30, -10), (20, -30), (40, 0)))),
]


def waiting_outline(body_, colour="#ffffff", line_colour="#b49ad0"):
    """A thing as a pale dashed shape: the place it goes, waiting for it."""
    body_ = re.sub(r'fill="#[0-9a-fA-F]{6}"', 'fill="%s"' % colour, body_)
    body_ = re.sub(r'stroke="#[0-9a-fA-F]{6}"', 'stroke="%s"' % line_colour, body_)
    body_ = body_.replace('stroke-linecap="round"', 'stroke-linecap="round" stroke-dasharray="7 6"')
    return g(body_, None, 'opacity="0.7"')


def collect_things():
    o = [wall_room("#ffe1ef", "#fbd0e6", WOOD, 880, WHITE)]
    # bunting across the top of the wall
    o.append(path("M-10 40 Q320 110 650 40", "none", INK, 4))
    for i in range(9):
        x = 10 + i * 72
        y = 40 + 70 * (1 - ((x - 320) / 330.0) ** 2) * 0.9
        o.append(poly([(x - 22, y - 6), (x + 22, y - 6), (x, y + 40)], (PINK, SUN, MINT, SKY, LILAC)[i % 5], INK, 4))
    o.append(ellipse(320, 1010, 240, 50, "#f7b9d3", INK, 4, 'fill-opacity="0.8"'))
    for x in (52, 588):  # potted plants either side of the shelf
        o.append(path("M%d 800 C%d 740 %d 730 %d 700 C%d 740 %d 760 %d 800 Z" % (x, x - 40, x - 30, x - 10, x + 10, x + 40, x), GREEN, INK, 4))
        o.append(path("M%d 800 C%d 760 %d 720 %d 690" % (x, x + 6, x + 24, x + 30), "none", GREEN_D, 5))
        o.append(path("M%d 800 L%d 800 L%d 872 L%d 872 Z" % (x - 34, x + 34, x + 26, x - 26), ROSE, INK, 4))
    add("sct_bg.jpg", canvas(backdrop("".join(o), 5)))
    # a shelf for the four things: a painted dresser with a crown, each cubby papered in its own colour
    # with the outline of the thing that goes there, waiting to be filled
    o = [contact_shadow(320, Y(352), 250, 18, 0.45),
         path("M80 %s Q80 %s 140 %s L250 %s Q320 %s 390 %s L500 %s Q560 %s 560 %s Z" % (
             f(Y(900)), f(Y(960)), f(Y(960)), f(Y(960)), f(Y(1000)), f(Y(960)), f(Y(960)), f(Y(960)), f(Y(900))), WHITE, INK, 6),
         heart(320, Y(952), 16, PINK, INK, 3), star(200, Y(936), 10, SUN, INK, 2.5), star(440, Y(936), 10, SUN, INK, 2.5),
         rect(80, Y(920), 480, 560, 30, "#fff8fb", INK, 6), rect(96, Y(904), 448, 528, 20, lighter(LILAC, 0.45), INK, 3),
         rect(70, Y(372), 500, 26, 10, WOOD, INK, 5), rect(100, Y(350), 26, 24, 6, WOOD_D, INK, 4),
         rect(514, Y(350), 26, 24, 6, WOOD_D, INK, 4)]
    backs = (lighter(MINT, 0.45), lighter(PINK, 0.5), lighter(SUN, 0.45), lighter(SKY, 0.45))
    for n, (x, y) in enumerate(CUBBIES):
        o.append(wash_rect(x - 100, Y(y) - 110, 200, 220, "cubby%d" % n, lit(backs[n], 0.4), shaded(backs[n], 0.1), 18))
        o.append(rect(x - 100, Y(y) - 110, 200, 220, 18, "none", INK, 4))
        for k in range(3):   # a faint pattern on its back
            for j in range(3):
                o.append(circle(x - 60 + k * 60, Y(y) - 70 + j * 60, 5, WHITE, None, 0, 'fill-opacity="0.6"'))
        o.append(rect(x - 96, Y(y) - 106, 192, 26, 14, SHADOW_TONE, None, 0, 'fill-opacity="0.1"'))
        o.append(g(waiting_outline(CUBBY_THINGS[n]()), None, ""))
        o.append(ellipse(x, Y(y) + 92, 70, 10, SHADOW_TONE, None, 0, 'fill-opacity="0.16"'))
        o.append(rect(x - 92, Y(y) + 96, 184, 10, 5, WOOD, INK, 3))
    o.append(title_plate("My magic shelf", PINK, 940, 300))
    add("sct_bg_1.png", canvas("".join(o)))
    items = [f_() for f_ in CUBBY_THINGS]
    for n, body_ in enumerate(items):
        add("sct_btnItemsCollect_%d.png" % (n + 1), canvas(body_ + sparkle(CUBBIES[n][0] + 70, Y(CUBBIES[n][1]) - 80, 16, SUN)))
    # clear of the canvas edges by 44 points, so the tray is out of sight once it has slid 600 points away
    add("sct_bar.png", canvas(rect(50, Y(200), 540, 144, 40, PINK, INK, 6) + rect(62, Y(188), 516, 118, 30, CREAM, INK, 3)))
    icons = [toothpaste(54, 54, 0.62, -20), toothbrush(54, 56, 0.58, 35, SKY), coin(54, 54, 26),
             g(thick(GRINDER, 2.2), "translate(54 56) scale(0.2) translate(-150 -195)")]
    for n, ic in enumerate(icons):
        add("sct_btn_%d.png" % (n + 1), tool_button(108, (SKY, PINK, SUN, LILAC)[n], ic))
    # the grinder: its hopper takes a stone at (280, 618) and its spout drops powder at (322, 488)
    # grown about its centre (its place stays) to stand on a workbench, with a little stand for the bowl
    # that sits at (340, 398) on the canvas; the machine is drawn where it was, 60 and 90 points in
    bench = [contact_shadow(210, 458, 190, 14, 0.4), rect(14, 452, 392, 26, 10, WOOD, INK, 5),
             rect(24, 476, 372, 12, 4, WOOD_D, INK, 3), rect(40, 486, 22, 74, 6, WOOD_D, INK, 4),
             rect(358, 486, 22, 74, 6, WOOD_D, INK, 4), rect(60, 520, 300, 12, 5, WOOD, INK, 3),
             rect(250, 404, 120, 50, 10, lighter(SKY, 0.3), INK, 4), rect(240, 396, 140, 14, 6, SKY_D, INK, 3),
             contact_shadow(310, 398, 80, 8, 0.4)]
    for x in (34, 120, 206, 292):
        bench.append(line(x, 460, x + 40, 460, lit(WOOD, 0.5), 2, 'stroke-opacity="0.8"'))
    add("sct_machine.png", doc(420, 560, "".join(bench) + g(GRINDER, "translate(60 90)")))
    add("sct_mesh_piece.png", doc(60, 50, ellipse(30, 32, 26, 15, "#fff0fa", INK, 4) +
                                  sparkle(20, 26, 7, LILAC) + sparkle(40, 30, 6, PINK)))
    add("sct_bowl.png", doc(180, 96, path("M10 28 Q90 40 170 28 Q160 90 90 90 Q20 90 10 28 Z", SKY, INK, 6) +
                            ellipse(90, 28, 80, 16, "#dff3ff", INK, 5) + heart(90, 62, 10, PINK, INK, 3)))
    for n, c in enumerate((ROSE, SKY, MINT, LILAC)):
        add("sct_stone_%d.png" % (n + 1), doc(100, 90, gem(50, 44, 38, c)))
    for n, c in enumerate((WHITE, PINK, SKY, MINT)):
        name = "sct_brush.png" if n == 0 else "sct_brush_%d.png" % n
        # the whole brush inside the picture, the handle's round end too; grown about its centre (its place
        # stays) so the brush stands in a cup on a washbasin, 70 and 130 points in
        add(name, doc(500, 720, WASHBASIN + g(toothbrush(100, 168, 2.5, 0, c if n else GREY) +
                                               (sparkle(170, 70, 18, SUN) + sparkle(40, 130, 12, SUN) if n else ""),
                                               "translate(70 130)") + BRUSH_CUP))
    for n, c in enumerate((PINK, SKY, MINT)):
        add("sct_brush_btn_%d.png" % (n + 1), doc(100, 100, round_button(100, 100, c, "") +
                                                   toothbrush(50, 56, 0.42, 35, c) + circle(50, 50, 38, "none", WHITE, 3)))


# ---- Wake-up ----

def wake_up():
    morning = PALETTES["morning"]
    o = [wall_room(morning["wall"][0], morning["wall"][1], morning["floor"], 900, None, "flower"),
         window(30, 60, 200, 230, "#bfe6ff", "#fff2c9")]
    o.append(circle(180, 120, 34, SUN, INK, 4))
    o.append(sunbeams(200, 170, 760, 8, 4, morning["glow"], 0.32, 38))
    o.append(frame_picture(480, 110, 120, 100, rainbow(540, 190, 40)))
    o.append(frame_picture(300, 90, 110, 90, heart(355, 140, 20, PINK, INK, 3)))
    o.append(rect(470, 560, 150, 16, 6, WOOD, INK, 4) + potted_plant(500, 560, 0.6, SKY) +
             rect(540, 520, 22, 40, 4, ROSE, INK, 3) + rect(564, 526, 20, 34, 4, MINT, INK, 3) + rect(586, 516, 20, 44, 4, SUN, INK, 3))
    o.append(rug(300, 1010, 250, 56, lighter(PINK, 0.25), WHITE))
    o.append(contact_shadow(250, 918, 230, 14, 0.35) + rect(30, 700, 440, 220, 40, LILAC, INK, 6) +
             rect(50, 640, 400, 110, 50, "#e3d3ff", INK, 5))
    for k in range(4):
        o.append(star(90 + k * 110, 830, 12, lighter(LILAC, 0.5), None, 0))
    o.append(contact_shadow(550, 902, 80, 10, 0.35) + rect(480, 640, 140, 260, 16, WOOD, INK, 5) +
             rect(494, 660, 112, 100, 10, WOOD_D, INK, 3) + rect(494, 780, 112, 100, 10, WOOD_D, INK, 3) +
             circle(550, 710, 7, SUN, INK, 2.5) + circle(550, 830, 7, SUN, INK, 2.5))
    add("sw_bg.jpg", canvas(backdrop("".join(o), 6)))
    for name, b in girl.level_layers("sw").items():
        add(name, canvas(place("sw", b)))
    add("sw_bar.png", canvas(rect(490, Y(892), 112, 530, 44, SUN_D, INK, 6) + rect(502, Y(880), 88, 506, 34, CREAM, INK, 3)))
    icons = [comb_shape(48, 46, 0.5, PINK, -20), toothbrush(48, 50, 0.5, 35, SKY),
             rect(32, 30, 32, 44, 10, ROSE, INK, 4) + rect(38, 18, 20, 14, 4, WHITE, INK, 3) + heart(48, 54, 7, WHITE, INK, 2),
             g(star(0, -22, 14, SUN, INK, 3) + rect(-3, -8, 6, 40, 3, LILAC, INK, 3), "translate(48 48) rotate(20)"),
             rect(26, 40, 44, 34, 10, PINK, INK, 4) + path("M36 40 Q48 18 60 40", "none", INK, 4)]
    for n, ic in enumerate(icons):
        add("sw_tool_%d.png" % (n + 1), tool_button(96, (PINK, SKY, MINT, LILAC, SUN)[n], ic))
    add("sw_yellow_teeth.png", closeup_window(girl.teeth_stain(), (290, 508), (170, 100)))
    add("sw_brush.png", doc(90, 210, toothbrush(45, 70, 1.0, 0, SKY)))
    # medicine popup: a little cabinet with shelves under the small bottles and a table for the big one;
    # the titles of these cards sit on the cream face, clear of its frame (which starts at 926)
    o = [rect(84, Y(900), 472, 560, 26, WOOD_D, INK, 6), wash_rect(100, Y(884), 440, 530, "cabback", "#d8f3ea", "#bfe6d8", 16)]
    for x in range(118, 540, 44):   # the cabinet's back boards
        o.append(line(x, Y(880), x, Y(360), "#a7d8c6", 3))
    o.append(rect(100, Y(884), 440, 530, 16, "none", INK, 3))
    o.append(rect(90, Y(690), 460, 20, 8, WOOD, INK, 5) + rect(90, Y(540), 200, 20, 8, WOOD, INK, 5) +
             rect(330, Y(540), 210, 20, 8, WOOD, INK, 5))
    # what else stands in the cabinet: jars of cotton, plasters and honey, a cup, a little plant
    o.append(jar(130, Y(690), 44, 56, "#fff7fb", PINK, WHITE) + jar(190, Y(690), 40, 70, "#fff3c9", SUN_D, SUN) +
             jar(250, Y(690), 46, 48, "#e9f6ff", SKY_D, lighter(SKY, 0.2)))
    o.append(contact_shadow(520, Y(690), 20, 4, 0.3) + path("M500 %s L540 %s L534 %s L506 %s Z" % (
        f(Y(690) - 40), f(Y(690) - 40), f(Y(690)), f(Y(690))), ROSE, INK, 3))
    for a in (-35, 0, 35):
        o.append(ellipse(520, Y(690) - 58, 8, 18, GREEN, INK, 2.5, 'transform="rotate(%d 520 %s)"' % (a, f(Y(690) - 42))))
    o.append(jar(380, Y(540), 50, 58, "#f4ecff", LILAC_D, lighter(LILAC, 0.3)) +
             rect(430, Y(540) - 42, 90, 42, 8, WHITE, INK, 3.5) + rect(440, Y(540) - 30, 70, 16, 8, lighter(PINK, 0.4), INK, 2.5) +
             text(475, Y(540) - 17, "+", 16, RED, None))
    o.append(contact_shadow(244, Y(540), 22, 4, 0.3) + path("M222 %s Q244 %s 266 %s L262 %s Q244 %s 226 %s Z" % (
        f(Y(540) - 40), f(Y(540) - 46), f(Y(540) - 40), f(Y(540) - 4), f(Y(540)), f(Y(540) - 4)), WHITE, INK, 3) +
        path("M266 %s q14 4 0 22" % f(Y(540) - 34), "none", INK, 3) + heart(244, Y(540) - 22, 6, PINK, INK, 1.5))
    # the table for the big bottle, with a cloth, and the cabinet's open doors either side
    o.append(rect(200, Y(365), 240, 24, 10, WOOD_D, INK, 5) + path("M206 %s L434 %s L424 %s Q320 %s 216 %s Z" % (
        f(Y(365) + 22), f(Y(365) + 22), f(Y(365) + 64), f(Y(365) + 80), f(Y(365) + 64)), lighter(MINT, 0.3), INK, 4))
    for k in range(5):
        o.append(circle(228 + k * 46, Y(365) + 60 + (8 if k in (1, 2, 3) else 0), 5, WHITE, INK, 2))
    for side in (-1, 1):
        x0 = 84 if side < 0 else 556
        o.append(poly([(x0, Y(900)), (x0 + side * 28, Y(880)), (x0 + side * 28, Y(380)), (x0, Y(350))], WOOD, INK, 5))
        o.append(circle(x0 + side * 16, Y(620), 6, SUN, INK, 2.5))
    o.append(title_plate("Mix the medicine", MINT_D))
    o.append(heart(500, Y(600), 24, PINK, INK, 4) + sparkle(140, Y(800), 14, SUN) + sparkle(560, Y(470), 12, SUN))
    add("sw_bottles.png", canvas("".join(o)))
    add("sw_bottle.png", doc(130, 170, rect(44, 6, 42, 30, 8, WHITE, INK, 5) +
                             path("M20 50 Q20 34 44 34 L86 34 Q110 34 110 50 L114 150 Q114 166 96 166 L34 166 Q16 166 16 150 Z",
                                  "#e4f6ff", INK, 6, 'fill-opacity="0.9"') + rect(30, 80, 70, 50, 10, WHITE, INK, 3) +
                             heart(65, 104, 13, ROSE, INK, 3) + shine(36, 70, 6, 22, 0, 0.7)))
    for n, c in enumerate((PINK, MINT)):
        add("sw_bottle_%d.png" % (n + 1), doc(84, 124, rect(28, 6, 28, 22, 6, c, INK, 4) +
                                             path("M16 40 Q16 28 30 28 L54 28 Q68 28 68 40 L70 106 Q70 118 58 118 L26 118 Q14 118 14 106 Z",
                                                  lighter(c, 0.4), INK, 5) + rect(14, 66, 56, 52, 12, c, None, 0, 'fill-opacity="0.9"') +
                                             shine(26, 56, 5, 14, 0, 0.7)))
        add("sw_drop_%d.png" % (n + 1), doc(26, 36, path("M13 3 Q24 20 22 25 A9 9 0 0 1 4 25 Q2 20 13 3 Z", c, INK, 3)))
    # the card is shown at 0.88 about (320, 548): the stands sit under the feet of the wands standing at
    # (170|320|470, 480) on the canvas, side by side across the face
    # the chosen wand shows at (320, 690) on the canvas, (320, 709) on the card: a glowing niche for it
    cy = Y(709)
    o = ["<defs>%s</defs>" % ('<radialGradient id="wandglow"><stop offset="0" stop-color="%s" stop-opacity="0.95"/>'
                              '<stop offset="0.6" stop-color="%s" stop-opacity="0.5"/><stop offset="1" stop-color="%s" '
                              'stop-opacity="0"/></radialGradient>' % (WHITE, SUN, SUN))]
    o.append(path("M170 %s L170 %s A150 150 0 0 1 470 %s L470 %s Z" % (f(cy + 130), f(cy - 40), f(cy - 40), f(cy + 130)),
                  "#5c5196", INK, 6))
    o.append(path("M188 %s L188 %s A132 132 0 0 1 452 %s L452 %s Z" % (f(cy + 118), f(cy - 40), f(cy - 40), f(cy + 118)),
                  "#7d6ac0", INK, 3))
    o.append(circle(320, cy - 10, 118, "url(#wandglow)", None))
    o.append(dots(9, 14, WHITE, 0.9, 5, (200, cy - 150, 240, 240)))
    o.append(path("M150 %s L490 %s L470 %s L170 %s Z" % (f(cy + 118), f(cy + 118), f(cy + 150), f(cy + 150)), WOOD, INK, 5))
    o.append(ellipse(320, cy + 110, 70, 14, ROSE, INK, 4))
    o.append(title_plate("Pick a magic wand!", LILAC_D))
    # the wands' three stands: velvet cushions on a long shelf
    o.append(rect(70, Y(398), 500, 22, 8, WOOD, INK, 5) + rect(80, Y(398) + 20, 480, 10, 4, WOOD_D, INK, 3))
    for x in (150, 320, 490):
        o.append(contact_shadow(x, Y(388) + 6, 62, 10, 0.35) + ellipse(x, Y(388), 60, 15, LILAC, INK, 4) +
                 ellipse(x, Y(392), 44, 7, lit(LILAC, 0.5), None))
    # under the shelf, a toy chest and a ball on the card's floor (912 on the card: 868 on the canvas)
    o.append(contact_shadow(326, 912, 170, 12, 0.35) + contact_shadow(532, 912, 40, 7, 0.35))
    o.append(ellipse(236, 776, 16, 34, WHITE, INK, 4, 'transform="rotate(-14 236 776)"') +
             ellipse(268, 772, 16, 34, WHITE, INK, 4, 'transform="rotate(10 268 772)"') +
             ellipse(236, 778, 7, 22, lighter(PINK, 0.3), None, 0, 'transform="rotate(-14 236 778)"') +
             ellipse(268, 774, 7, 22, lighter(PINK, 0.3), None, 0, 'transform="rotate(10 268 774)"'))
    o.append(rect(166, 800, 308, 112, 16, lighter(SKY, 0.1), INK, 6) +
             rect(178, 812, 284, 88, 10, "none", WHITE, 3, 'stroke-dasharray="8 7" stroke-opacity="0.8"') +
             path("M156 806 Q156 784 178 784 L462 784 Q484 784 484 806 L484 816 L156 816 Z", SKY_D, INK, 6) +
             rect(300, 806, 40, 30, 8, SUN, INK, 4) + circle(320, 822, 5, INK, None) +
             star(232, 862, 20, SUN, INK, 3) + heart(320, 866, 18, PINK, INK, 3) + star(408, 862, 20, lighter(LILAC, 0.1), INK, 3))
    o.append(circle(532, 880, 32, ROSE, INK, 5) + path("M502 872 Q532 890 562 872", "none", WHITE, 6) +
             path("M520 850 Q540 880 522 910", "none", SUN, 6) + shine(520, 864, 8, 5, -30, 0.7))
    add("sw_stick.png", canvas("".join(o)))
    # the bag stands on a dressing table (the card is lowered 45 points: its face shows from its top)
    # under its top, the table's drawers and legs stand down to the card's floor (830 on the lowered card)
    o = [contact_shadow(326, 834, 210, 12, 0.35)]
    for lx in (112, 508):
        o.append(rect(lx, 770, 20, 64, 8, WOOD_D, INK, 5))
    o.append(rect(100, 590, 440, 190, 14, WOOD, INK, 6))
    for row in range(2):
        for col in range(2):
            dx, dy = 118 + col * 206, 604 + row * 84
            o.append(rect(dx, dy, 198, 72, 10, lit(WOOD, 0.2) if row == 0 else WOOD, INK, 4) +
                     rect(dx + 8, dy + 6, 182, 6, 3, lit(WOOD, 0.55), None, 0, 'fill-opacity="0.7"') +
                     circle(dx + 99, dy + 44, 8, SUN_D, INK, 3) +
                     heart(dx + (24 if col == 0 else 174), dy + 44, 6, lighter(PINK, 0.3), None, 0))
    o += [contact_shadow(320, Y(548), 230, 16, 0.35), rect(80, Y(560), 480, 26, 10, WOOD, INK, 5),
         path("M92 %s L548 %s L536 %s Q320 %s 104 %s Z" % (f(Y(536)), f(Y(536)), f(Y(500)), f(Y(488)), f(Y(500))),
              lighter(PINK, 0.45), INK, 4),
         "".join(circle(118 + k * 50, Y(498) + (6 if 2 < k < 7 else 0), 6, WHITE, INK, 2) for k in range(9)),
         title_plate("Decorate the bag", PINK_D),
         path("M240 %s Q320 %s 400 %s" % (f(Y(800)), f(Y(900)), f(Y(800))), "none", INK, 22),
         path("M240 %s Q320 %s 400 %s" % (f(Y(800)), f(Y(900)), f(Y(800))), "none", ROSE, 12),
         path("M130 %s L510 %s L480 %s Q320 %s 160 %s Z" % (f(Y(790)), f(Y(790)), f(Y(560)), f(Y(540)), f(Y(560))), PINK, INK, 7),
         rect(130, Y(800), 380, 40, 16, ROSE, INK, 6), circle(320, Y(770), 12, SUN, INK, 4)]
    add("sw_bag.png", canvas("".join(o)))
    pieces = [flower(46, 46, 38, LILAC, SUN, INK, 4), star(46, 48, 40, SUN, INK, 5), heart(46, 46, 34, ROSE, INK, 5)]
    for n, p in enumerate(pieces):
        add("sw_btn_%d.png" % (n + 1), doc(92, 92, p))


# ---- Doctor ----

def _bathroom():
    """Behind the girl's close-up (hair and teeth): a tiled wall, the round mirror she stands before, a
    shelf with her cup of brushes and a towel on its hook, the washbasin's rim at the bottom."""
    o = [wash_rect(72, 174, 496, 726, "bathwall", "#e6f7fb", "#cfeef2")]
    for y in range(174, 900, 48):
        o.append(line(72, y, 568, y, WHITE, 3, 'stroke-opacity="0.9"'))
    for row, y in enumerate(range(174, 900, 48)):
        for x in range(72 + (24 if row % 2 else 0), 568, 48):
            o.append(line(x, y, x, y + 48, WHITE, 3, 'stroke-opacity="0.9"'))
    o.append(ellipse(290, 420, 250, 270, WOOD, INK, 8) + ellipse(290, 420, 232, 252, "#dff4ff", INK, 4))
    o.append(shine(170, 260, 50, 14, -40, 0.6) + shine(420, 600, 40, 10, -40, 0.4))
    o.append(rect(80, 520, 110, 16, 6, WOOD, INK, 4) + rect(96, 470, 44, 50, 12, PINK, INK, 3))
    for k, c in enumerate((SKY, MINT)):
        o.append(rect(104 + k * 16, 430 - k * 8, 8, 46, 4, c, INK, 2.5) + rect(102 + k * 16, 420 - k * 8, 12, 14, 4, WHITE, INK, 2))
    o.append(rect(150, 486, 26, 34, 8, lighter(LILAC, 0.3), INK, 3) + rect(156, 476, 14, 12, 3, WHITE, INK, 2))
    o.append(circle(520, 300, 8, GREY, INK, 3) + path("M490 306 L550 306 L556 470 Q520 484 484 470 Z", ROSE, INK, 4) +
             line(490, 440, 552, 440, WHITE, 4, 'stroke-dasharray="8 6"'))
    o.append(rect(60, 840, 520, 40, 16, WHITE, INK, 5) + rect(70, 848, 500, 8, 4, lighter(SKY, 0.5), None))
    return "".join(o)


BATHROOM = _bathroom()


def dress_icon(style):
    return g(thick(girl.dress(style), 3.5), "translate(50 -13) scale(0.122)")


def wings_icon(style):
    return g(thick(girl.wings(style), 3.5), "translate(50 8) scale(0.112)")


# ---- the Doctor level's room: the things on its walls and floor, drawn where the girl and the tray leave
# the wall to be seen (the top band, the right-hand column, the floor's corners) ----

def smiling_tooth_poster(x, y, w, h):
    """A poster pinned to the wall: a smiling tooth with a sparkle and a toothbrush, on a sky-blue sheet."""
    cx, cy, s = x + w * 0.44, y + h * 0.5, h / 130.0
    tooth = ("M-30 -30 C-34 -50 -12 -52 0 -42 C12 -52 34 -50 30 -30 C28 -10 26 2 22 22 C19 38 9 38 8 24 "
             "C6 12 -6 12 -8 24 C-9 38 -19 38 -22 22 C-26 2 -28 -10 -30 -30 Z")
    face = (circle(-10, -20, 4, INK, None) + circle(10, -20, 4, INK, None) + circle(-8.6, -21.6, 1.4, WHITE, None) +
            circle(11.4, -21.6, 1.4, WHITE, None) + ellipse(-19, -9, 6, 3.5, BLUSH, None, 0, 'fill-opacity="0.8"') +
            ellipse(19, -9, 6, 3.5, BLUSH, None, 0, 'fill-opacity="0.8"') + path("M-9 -9 Q0 1 9 -9", "none", INK, 3))
    return (shadow(x + w / 2 + 5, y + h + 4, w / 2, 6, 0.12) + rect(x, y, w, h, 8, lighter(SKY, 0.55), INK, 4) +
            g(path(tooth, WHITE, INK, 4) + shine(-16, -32, 8, 4, -30, 0.9) + face, "translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s))) +
            g(rect(-4, -10, 8, 56, 4, PINK, INK, 2.5) + rect(-6, -26, 12, 18, 4, WHITE, INK, 2.5), "translate(%s %s) rotate(18)" % (
                f(x + w * 0.84), f(y + h * 0.42))) +
            sparkle(x + w * 0.74, y + h * 0.2, 10, SUN, 1) + sparkle(x + w * 0.16, y + h * 0.8, 7, SUN, 1) +
            circle(x + 10, y + 8, 5, ROSE, INK, 2) + circle(x + w - 10, y + 8, 5, ROSE, INK, 2))


def red_cross_sign(x, y, w, h):
    """The surgery's sign: a red cross on a white plate with a little heart, hung from a nail."""
    cx, cy = x + w / 2, y + h / 2
    return (line(cx, y - 22, x + 14, y, INK, 2) + line(cx, y - 22, x + w - 14, y, INK, 2) + circle(cx, y - 22, 4, GREY, INK, 2) +
            shadow(cx + 6, y + h + 4, w / 2, 6, 0.12) + rect(x, y, w, h, 18, WHITE, INK, 5) +
            rect(cx - 13, cy - 34, 26, 68, 5, RED, None) + rect(cx - 34, cy - 13, 68, 26, 5, RED, None) +
            shine(cx - 6, cy - 26, 3, 6, 0, 0.6) + heart(x + w - 18, y + h - 18, 8, PINK, INK, 2))


def bunting(x0, y0, x1, y1, sag, n, first=0):
    """A string of little flags between two pins, sagging in the middle."""
    mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0 + sag * 2
    o = [path("M%s %s Q%s %s %s %s" % (f(x0), f(y0), f(mx), f(my), f(x1), f(y1)), "none", INK, 2.5)]
    for k in range(n):
        t = (k + 0.5) / n
        px = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * mx + t * t * x1
        py = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * my + t * t * y1
        c = (PINK, SKY, SUN, MINT, LILAC)[(k + first) % 5]
        o.append(path("M%s %s L%s %s L%s %s Z" % (f(px - 12), f(py), f(px + 12), f(py), f(px), f(py + 30)), c, INK, 2.5))
        o.append(circle(px, py + 9, 3.5, WHITE, None, 0, 'fill-opacity="0.9"'))
    return "".join(o)


def sunny_window(x, y, w, h):
    """A window on a sunny day: the sun up-left, clouds, a green hill and a tree; pink curtains tied back."""
    gx, gy, gw, gh = x + 12, y + 12, w - 24, h - 24
    view = [rect(gx, gy, gw, gh, 0, "url(#drsky)", None),
            circle(gx + 30, gy + 32, 30, SUN, None, 0, 'fill-opacity="0.35"') + circle(gx + 30, gy + 32, 18, SUN, SUN_D, 3),
            cloud(gx + gw * 0.72, gy + 64, 0.36),
            path("M%s %s Q%s %s %s %s L%s %s L%s %s Z" % (f(gx - 10), f(gy + gh - 46), f(gx + gw * 0.55), f(gy + gh - 86), f(gx + gw + 10),
                                                       f(gy + gh - 40), f(gx + gw + 10), f(gy + gh), f(gx - 10), f(gy + gh)), lighter(GREEN, 0.25), None),
            rect(gx + gw * 0.7 - 4, gy + gh - 90, 8, 30, 3, WOOD_D, None), circle(gx + gw * 0.7, gy + gh - 98, 20, GREEN_D, None),
            circle(gx + gw * 0.7 - 6, gy + gh - 104, 11, GREEN, None)]
    o = ["<defs>%s<clipPath id=\"drglass\"><rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"/></clipPath></defs>" % (
        vgradient("drsky", ((0, "#8fd3f7"), (0.7, "#d4efff"), (1, "#eefaff"))), f(gx), f(gy), f(gw), f(gh))]
    o.append(shadow(x + w / 2 + 6, y + h + 8, w / 2 + 8, 8, 0.14) + rect(x, y, w, h, 12, WHITE, INK, 6))
    o.append('<g clip-path="url(#drglass)">%s</g>' % "".join(view))
    o.append(rect(gx, gy, gw, gh, 4, "none", INK, 3.5) + rect(x + w / 2 - 4, gy, 8, gh, 0, WHITE, INK, 3) +
             rect(gx, gy + gh * 0.42 - 4, gw, 8, 0, WHITE, INK, 3))

    o.append(rect(x - 8, y + h - 6, w + 16, 16, 6, WHITE, INK, 4))
    # the curtains: a rod, and a drape each side tied back with a ribbon
    o.append(rect(x - 16, y - 20, w + 32, 10, 5, WOOD_D, INK, 3.5) + circle(x - 18, y - 15, 7, SUN, INK, 2.5) +
             circle(x + w + 18, y - 15, 7, SUN, INK, 2.5))
    for side in (-1, 1):
        edge = x - 12 if side < 0 else x + w + 12
        inner = edge - side * 40
        tie_y = y + h * 0.55
        d = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            f(edge), f(y - 14), f(inner), f(y - 14), f(inner + side * 4), f(y + h * 0.35), f(edge - side * 14), f(tie_y),
            f(edge - side * 30), f(y + h * 0.8), f(edge - side * 24), f(y + h + 4), f(edge + side * 6), f(y + h + 4),
            f(edge + side * 4), f(y + h * 0.5), f(edge), f(y - 14))
        o.append(path(d, PINK, INK, 4))
        o.append(ellipse(edge - side * 8, tie_y, 12, 7, SUN, INK, 2.5))
    return "".join(o)


def bandaged_teddy(cx, foot):
    """A teddy bear sitting on a shelf, a bandage round his head and a plaster on his knee."""
    b = WOOD
    o = [contact_shadow(cx, foot, 30, 5, 0.3)]
    for sx in (-1, 1):
        o.append(circle(cx + sx * 17, foot - 82, 9, b, INK, 3) + circle(cx + sx * 17, foot - 82, 4.5, lighter(b, 0.45), None))
    o.append(ellipse(cx, foot - 30, 23, 25, b, INK, 3.5) + ellipse(cx, foot - 26, 13, 14, lighter(b, 0.45), None))
    for sx in (-1, 1):
        o.append(ellipse(cx + sx * 23, foot - 34, 8, 14, b, INK, 3, 'transform="rotate(%d %s %s)"' % (sx * -22, f(cx + sx * 23), f(foot - 34))))
        o.append(ellipse(cx + sx * 17, foot - 9, 13, 9, b, INK, 3) + ellipse(cx + sx * 19, foot - 9, 6, 5, lighter(b, 0.45), None))
    o.append(circle(cx, foot - 62, 23, b, INK, 3.5) + ellipse(cx, foot - 53, 11, 8, lighter(b, 0.5), None) +
             ellipse(cx, foot - 57, 4.5, 3.2, INK, None) + circle(cx - 8, foot - 66, 2.8, INK, None) + circle(cx + 8, foot - 66, 2.8, INK, None) +
             path("M%s %s q4 5 8 0" % (f(cx - 4), f(foot - 51)), "none", INK, 2))
    # the bandage, wound across his brow, its knot at the side
    o.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (f(cx - 22), f(foot - 70), f(cx), f(foot - 82), f(cx + 22), f(foot - 74),
                                                             f(cx + 22), f(foot - 66), f(cx), f(foot - 74), f(cx - 22), f(foot - 62)), WHITE, INK, 2.5))
    o.append(path("M%s %s l10 -6 l0 12 Z M%s %s l10 6 l-2 -12 Z" % (f(cx + 22), f(foot - 70), f(cx + 22), f(foot - 70)), WHITE, INK, 2))
    o.append(g(rect(-9, -4, 18, 8, 3, "#ffd7b0", INK, 2), "translate(%s %s) rotate(-30)" % (
        f(cx + 18), f(foot - 10))))
    return "".join(o)


def stethoscope_on_hook(hx, hy):
    """A stethoscope hanging from a hook on the wall: ear pieces over the hook, the tube down to its chest piece."""
    tube = lambda d: path(d, "none", INK, 9) + path(d, "none", SKY_D, 5)
    o = [tube("M%s %s Q%s %s %s %s" % (f(hx - 8), f(hy + 6), f(hx - 26), f(hy + 40), f(hx), f(hy + 70))),
         tube("M%s %s Q%s %s %s %s" % (f(hx + 8), f(hy + 6), f(hx + 26), f(hy + 40), f(hx), f(hy + 70))),
         tube("M%s %s C%s %s %s %s %s %s" % (f(hx), f(hy + 70), f(hx - 6), f(hy + 130), f(hx + 44), f(hy + 140), f(hx + 38), f(hy + 100))),
         circle(hx, hy + 70, 5, GREY, INK, 2.5),
         circle(hx + 38, hy + 92, 13, GREY, INK, 3) + circle(hx + 38, hy + 92, 6, WHITE, None, 0, 'fill-opacity="0.7"'),
         rect(hx - 10, hy - 8, 20, 10, 4, WOOD_D, INK, 2.5), circle(hx - 9, hy + 6, 3.5, GREY, INK, 2), circle(hx + 9, hy + 6, 3.5, GREY, INK, 2)]
    return "".join(o)


def doctor_bag(cx, foot, w, h):
    """A doctor's bag standing by the wall: a brown leather body, its handle, a clasp and a white cross."""
    x, y = cx - w / 2, foot - h
    handle = "M%s %s Q%s %s %s %s" % (f(cx - 22), f(y + 4), f(cx), f(y - 30), f(cx + 22), f(y + 4))
    cy = y + h * 0.6
    return (contact_shadow(cx, foot, w * 0.55, 7, 0.35) + path(handle, "none", INK, 11) + path(handle, "none", WOOD_D, 5) +
            path("M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                f(x + 10), f(y), f(x + w - 10), f(y), f(x + w), f(foot - 10), f(x + w), f(foot), f(x + w - 10), f(foot),
                f(x + 10), f(foot), f(x), f(foot), f(x), f(foot - 10)), "#c9875a", INK, 4) +
            line(x + 6, y + 18, x + w - 6, y + 18, WOOD_D, 3) + rect(cx - 8, y + 11, 16, 13, 4, SUN, INK, 2.5) +
            rect(cx - 5, cy - 15, 10, 30, 2, WHITE, None) + rect(cx - 15, cy - 5, 30, 10, 2, WHITE, None) +
            shine(x + 20, y + 10, 10, 3, -10, 0.45))


def doctor():
    day = PALETTES["day"]
    o = [wall_room(day["wall"][0], day["wall"][1], day["floor"], 900, WHITE, "heart")]
    o.append(sunbeams(-20, 40, 900, 7, 4, day["glow"], 0.3, 40))
    # the wall shows above her head and to her right: a poster, the sign, bunting and a sunny window
    o.append(smiling_tooth_poster(22, 30, 128, 126))
    o.append(red_cross_sign(262, 40, 116, 104))
    o.append(bunting(150, 34, 262, 40, 10, 3) + bunting(378, 40, 462, 44, 8, 2, 3))
    o.append(sunny_window(484, 60, 138, 262))
    # a shelf of toys, a stethoscope on its hook, a clock and the height chart
    o.append(rect(472, 452, 164, 14, 6, WOOD, INK, 4) + path("M490 466 l0 18 l16 -18 Z M612 466 l0 18 l-16 -18 Z", WOOD_D, INK, 2.5))
    o.append(bandaged_teddy(522, 452) + jar(596, 452, 34, 44, "#fff7fb", PINK, WHITE))
    o.append(stethoscope_on_hook(508, 490))
    o.append(circle(530, 700, 32, WHITE, INK, 4) + circle(530, 700, 24, "none", SKY, 3) + line(530, 700, 530, 684, INK, 4) +
             line(530, 700, 543, 706, INK, 4))
    o.append(rect(588, 484, 42, 398, 10, WHITE, INK, 4))
    for k in range(9):
        o.append(line(588, 510 + k * 42, 588 + (22 if k % 2 else 13), 510 + k * 42, (PINK, SKY, SUN, MINT)[k % 4], 4))
    # the floor: the doctor's bag by the wall on the left, the rug, a plant on the right
    o.append(potted_plant(594, 1004, 0.9, SKY))
    o.append(rug(330, 1010, 200, 44, lighter(SKY, 0.3), WHITE))
    o.append(doctor_bag(96, 1000, 124, 78))
    # the bed, a pillow at its far end
    o.append(contact_shadow(340, 892, 170, 12, 0.35) + rect(170, 790, 340, 100, 30, WHITE, INK, 5) +
             rect(190, 770, 300, 40, 20, SKY, INK, 4) + rect(408, 744, 88, 40, 18, WHITE, INK, 4))
    add("sdt_bg.jpg", canvas(backdrop("".join(o), 7)))
    add("sdt_bar.png", canvas(rect(26, Y(925), 128, 705, 48, MINT_D, INK, 6) + rect(38, Y(913), 104, 681, 38, CREAM, INK, 3)))
    for name, b in girl.level_layers("sdt").items():
        add(name, canvas(place("sdt", b)))
    # the big close-up used by the hair and teeth popups
    for name, b in girl.closeup_layers().items():
        add(name, canvas(POP_CLIP + '<g clip-path="url(#popclip)">' + BATHROOM + place("pop", b) + "</g>"))
    add("sdt_scatered_hairs.png", canvas(POP_CLIP + '<g clip-path="url(#popclip)">' + place("pop", girl.hair(False)) + "</g>"))
    add("sdt_hairs_pop.png", closeup_window(girl.hair(True), (302, 728), (480, 520)))
    scissors_icon = (circle(34, 66, 12, "none", INK, 9) + circle(34, 66, 12, "none", ROSE, 5) +
                     circle(62, 66, 12, "none", INK, 9) + circle(62, 66, 12, "none", ROSE, 5) +
                     line(40, 56, 60, 22, INK, 7) + line(56, 56, 36, 22, INK, 7) + line(40, 56, 60, 22, GREY, 3) +
                     line(56, 56, 36, 22, GREY, 3))
    soap_icon = rect(24, 34, 52, 34, 12, PINK, INK, 4) + circle(66, 32, 8, WHITE, INK, 2) + circle(30, 28, 6, WHITE, INK, 2)
    tissue_icon = rect(24, 46, 52, 30, 6, SKY, INK, 4) + path("M36 46 Q40 22 50 30 Q58 18 64 46", WHITE, INK, 4)
    comb_icon = comb_shape(50, 50, 0.5, LILAC, -20)
    for n, ic in enumerate((scissors_icon, soap_icon, tissue_icon, comb_icon)):
        add("sdt_tool_%d.png" % (n + 1), tool_button(100, (ROSE, PINK, SKY, LILAC)[n], ic))

    def scissors(open_):
        a = 26 if open_ else 6
        blade = lambda sgn: g(path("M0 -5 L70 -15 Q86 0 70 13 Z", GREY, INK, 5) + shine(40, -3, 18, 3, 0, 0.7),
                              "rotate(%d)" % (sgn * a))
        handle = lambda sgn: g(circle(-34, 0, 16, "none", INK, 11) + circle(-34, 0, 16, "none", ROSE, 6), "rotate(%d)" % (sgn * a))
        return doc(120, 120, g(handle(1) + handle(-1) + blade(1) + blade(-1) + circle(0, 0, 6, SUN, INK, 3),
                               "translate(56 60) rotate(-90)"))
    add("sdt_scissor_1.png", scissors(True))
    add("sdt_scissor_2.png", scissors(False))
    add("sdt_soap.png", doc(110, 80, rect(10, 18, 90, 54, 20, PINK, INK, 5) + shine(40, 34, 20, 6, 0, 0.6) +
                            circle(86, 16, 10, WHITE, INK, 3) + circle(20, 14, 7, WHITE, INK, 3)))
    add("sdt_tissue.png", doc(110, 100, rect(12, 50, 86, 44, 10, SKY, INK, 5) + heart(55, 74, 9, WHITE, INK, 2) +
                              path("M30 50 Q34 6 54 20 Q70 2 80 50", WHITE, INK, 5)))
    add("sdt_comb.png", doc(160, 70, comb_shape(80, 32, 1.0, LILAC)))
    # two ropes wound round her, knots at the cut points (335, 468..608) and (375, 468..608): the front turn
    # sags across her, its ends run round behind her sides, and a twist runs along the strands
    def bez(p0, p1, p2, p3, t):
        u = 1 - t
        return tuple(u * u * u * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t * t * t * p3[k] for k in (0, 1))

    for n, (yc, knot_x) in enumerate(((500, 335), (592, 375))):
        x0, yy = 170, Y(548) - 110  # image origin on the canvas (SVG coordinates)
        cy = Y(yc) - yy
        kx = knot_x - x0
        front = ((30, cy), (70, cy + 40), (222, cy + 40), (262, cy))
        d = "M%s %s C%s %s %s %s %s %s" % tuple(f(v) for pt in front for v in pt)
        r = ""
        for sx, ex in ((30, 58), (262, 234)):   # the turn going round behind her
            back = "M%s %s Q%s %s %s %s" % (f(sx), f(cy), f(sx + (ex - sx) * 0.2), f(cy - 26), f(ex), f(cy - 30))
            r += path(back, "none", INK, 16) + path(back, "none", WOOD_D, 9)
        r += path(d, "none", INK, 22) + path(d, "none", WOOD, 14)
        steps = 22
        for i in range(1, steps):
            t = i / float(steps)
            (px, py), (qx, qy) = bez(*front, t), bez(*front, t + 0.012)
            tx, ty = qx - px, qy - py
            ln = math.hypot(tx, ty)
            tx, ty = tx / ln, ty / ln
            nx, ny = -ty, tx
            # a twist: a short slanted groove across the rope
            r += line(px - nx * 6 - tx * 4, py - ny * 6 - ty * 4, px + nx * 6 + tx * 4, py + ny * 6 + ty * 4, WOOD_D, 2.6)
        r += path(d, "none", "#f1c594", 3, 'stroke-opacity="0.7" transform="translate(0 -4)"')
        # the knot where the scissors cut, with its two loose ends
        t = min(range(1, 100), key=lambda k: abs(bez(*front, k / 100.0)[0] - kx)) / 100.0
        kxp, kyp = bez(*front, t)
        for sx in (-1, 1):  # short, so they stay inside the picture under the lower rope too
            end = "M%s %s q%s 10 %s 20" % (f(kxp + sx * 5), f(kyp + 8), f(sx * 14), f(sx * 22))
            r += path(end, "none", INK, 10) + path(end, "none", WOOD, 5)
            r += circle(kxp + sx * 27, kyp + 28, 4, WOOD_D, INK, 2.5)
        r += ellipse(kxp - 8, kyp, 11, 9, WOOD, INK, 4) + ellipse(kxp + 8, kyp, 11, 9, WOOD, INK, 4) + \
            circle(kxp, kyp + 1, 8, WOOD_D, INK, 4)
        add("sdt_rope_%d.png" % (n + 1), doc(400, 220, r))

    def mud(w, h, seed):
        """A smear of mud: two flat, uneven smudges with a darker wet rim, streaks where it was wiped on,
        and a few drops flung round it (no shine, so it lies on her and does not stand out like a ball)."""
        import random
        rnd = random.Random(seed * 7 + 3)

        def smudge(cx, cy, rx, ry, rot, k=12):
            pts = []
            for i in range(k):
                a = 2 * math.pi * i / k
                rad = 0.8 + 0.3 * rnd.random()
                x, y = rx * rad * math.cos(a), ry * rad * math.sin(a)
                c, s_ = math.cos(math.radians(rot)), math.sin(math.radians(rot))
                pts.append((cx + x * c - y * s_, cy + x * s_ + y * c))
            d = "M%s %s " % (f((pts[0][0] + pts[-1][0]) / 2), f((pts[0][1] + pts[-1][1]) / 2))
            for i in range(k):
                p0, p1 = pts[i], pts[(i + 1) % k]
                d += "Q%s %s %s %s " % (f(p0[0]), f(p0[1]), f((p0[0] + p1[0]) / 2), f((p0[1] + p1[1]) / 2))
            return d + "Z"
        o = ""
        for (cx, cy, rx, ry, rot) in ((w * 0.45, h * 0.52, w * 0.34, h * 0.24, -18), (w * 0.6, h * 0.42, w * 0.22, h * 0.18, 25)):
            d = smudge(cx, cy, rx, ry, rot)
            o += path(d, "#9c6b43", "#6e4a2c", 2, 'fill-opacity="0.72" stroke-opacity="0.7"')
        for i in range(3):
            y = h * (0.44 + 0.07 * i)
            o += line(w * (0.22 + 0.05 * i), y, w * (0.62 + 0.04 * i), y - h * 0.08, "#c4925f", 2.5, 'stroke-opacity="0.7"')
        for i in range(6):
            a = 2 * math.pi * (i + rnd.random() * 0.6) / 6
            dist = 0.42 + 0.06 * rnd.random()
            o += circle(w * 0.5 + w * dist * math.cos(a), h * 0.5 + h * dist * math.sin(a), 1.8 + 2 * rnd.random(), "#8a5d3a", None, 0,
                        'fill-opacity="0.8"')
        return doc(w, h, o)
    # finger-sized: each smear's box at least 88 points on its short side
    add("sdt_dirt_1.png", mud(92, 88, 1))
    add("sdt_dirt_2.png", mud(100, 92, 2))

    def froth(w, h):
        o = ""
        for (x, y, r) in ((0.3, 0.55, 0.22), (0.55, 0.4, 0.26), (0.75, 0.6, 0.2), (0.45, 0.72, 0.2), (0.2, 0.3, 0.14),
                          (0.8, 0.25, 0.13)):
            o += circle(w * x, h * y, min(w, h) * r, WHITE, SKY_D, 3) + shine(w * x - 4, h * y - 5, 5, 3, -20, 0.9)
        return doc(w, h, o)
    add("sdt_froth_1.png", froth(100, 90))
    add("sdt_froth_2.png", froth(110, 100))
    add("sdt_btn_1.png", tool_button(100, PINK, dress_icon(2)))
    add("sdt_btn_2.png", tool_button(100, SKY, wings_icon(1)))
    for n in range(1, 7):
        add("sdt_btn_1_%d.png" % n, tool_button(100, (PINK, LILAC, MINT, SUN, SKY, ROSE)[n - 1], dress_icon(n)))
        add("sdt_btn_2_%d.png" % n, tool_button(100, (SKY, PINK, LILAC, MINT, SUN, ROSE)[n - 1], wings_icon(n)))


# ---- The close-up card's face: a corner of a room every task can happen in ----

FACE = (68, 170, 504, 734)          # the card's cream face in SVG coordinates (x, y, w, h)
CARD_WINDOW = (180, 246, 280, 250)  # the window in the middle of its wall, over canvas (320, 725)
SILL_Y = 496                        # its sill, canvas y 600: what stands on it stands there


def curtained_window(x, y, w, h):
    """A window behind a drawn net curtain, lit softly from outside: it reads as morning, day, evening or
    night behind any task. Its drapes are tied back either side; panes and a wooden frame lit from the
    upper left."""
    o = ["<defs>%s</defs>" % vgradient("cardlight", ((0, "#e6dcfb"), (0.55, "#fbe3f0"), (1, "#ffe8d4")))]
    o.append(rect(x - 12, y - 12, w + 24, h + 24, 18, WOOD, INK, 6))
    o.append(rect(x, y, w, h, 8, "url(#cardlight)", INK, 4))
    # the frame's bars show faintly through the net
    o.append(rect(x + w / 2 - 5, y, 10, h, 0, WOOD, None, 0, 'fill-opacity="0.35"') +
             rect(x, y + h * 0.48 - 5, w, 10, 0, WOOD, None, 0, 'fill-opacity="0.35"'))
    # the net: soft folds, each with a lit and a shaded side, a small embroidered pattern and a lace hem
    folds = 9
    fw = w / float(folds)
    for k in range(folds):
        fx = x + k * fw
        o.append(rect(fx + fw * 0.55, y + 4, fw * 0.45, h - 40, 0, SHADOW_TONE, None, 0, 'fill-opacity="0.1"'))
        o.append(rect(fx + fw * 0.1, y + 4, fw * 0.3, h - 40, 0, WHITE, None, 0, 'fill-opacity="0.45"'))
    for row, sy in enumerate(range(int(y) + 26, int(y + h) - 50, 44)):
        for col in range(5):
            sx = x + 28 + col * (w - 56) / 4.0 + (0 if row % 2 else (w - 56) / 8.0)
            if sx < x + w - 20:
                o.append(flower(sx, sy, 8, "#f3b3cf", "#fde7a8", None, 0) if (row + col) % 2 else
                         heart(sx, sy, 6, "#cdb5f0", None, 0))
    hem = y + h - 36
    o.append(path("M%s %s " % (f(x), f(hem)) + " ".join(
        "Q%s %s %s %s" % (f(x + (k + 0.5) * w / 14.0), f(hem + 16), f(x + (k + 1) * w / 14.0), f(hem)) for k in range(14)) +
        " L%s %s L%s %s Z" % (f(x + w), f(y + 4), f(x), f(y + 4)), WHITE, None, 0, 'fill-opacity="0.35"'))
    for k in range(14):
        o.append(circle(x + (k + 0.5) * w / 14.0, hem + 10, 3.5, WHITE, "#e3c6dc", 1.5))
    o.append(shine(x + w * 0.2, y + h * 0.22, 26, 7, -40, 0.35))
    # a scalloped valance across the top of the window, dotted along its edge
    o.append(path("M%s %s L%s %s L%s %s " % (f(x - 8), f(y - 8), f(x + w + 8), f(y - 8), f(x + w + 8), f(y + 26)) + " ".join(
        "Q%s %s %s %s" % (f(x + w + 8 - (k + 0.5) * (w + 16) / 8.0), f(y + 46), f(x + w + 8 - (k + 1) * (w + 16) / 8.0), f(y + 26))
        for k in range(8)) + " Z", ROSE, INK, 4))
    for k in range(8):
        o.append(circle(x - 8 + (k + 0.5) * (w + 16) / 8.0, y + 24, 4, WHITE, None, 0, 'fill-opacity="0.85"'))
    o.append(rect(x - 4, y - 4, w + 8, 8, 4, lit(ROSE, 0.5), None, 0, 'fill-opacity="0.7"'))
    # curtains: a rod above, two soft folds tied back with a ribbon
    o.append(rect(x - 50, y - 30, w + 100, 12, 6, WOOD_D, INK, 4) + circle(x - 52, y - 24, 9, SUN, INK, 3) +
             circle(x + w + 52, y - 24, 9, SUN, INK, 3))
    for side in (-1, 1):
        cx = x - 18 if side < 0 else x + w + 18
        inner = cx + side * -62
        d = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            f(cx + side * 30), f(y - 22), f(inner), f(y - 22), f(inner + side * 10), f(y + h * 0.45), f(cx + side * 4),
            f(y + h * 0.62), f(cx - side * 6), f(y + h * 0.8), f(cx + side * 4), f(y + h + 30), f(cx + side * 34),
            f(y + h + 30), f(cx + side * 40), f(y + h * 0.4), f(cx + side * 30), f(y - 22))
        o.append(path(d, PINK, INK, 4))
        for k in range(3):
            fx = inner + side * (14 + k * 16)
            o.append(path("M%s %s Q%s %s %s %s" % (f(fx), f(y - 14), f(fx + side * 6), f(y + h * 0.3), f(fx + side * 12),
                                                  f(y + h * 0.5)), "none", PINK_D, 2.5, 'stroke-opacity="0.6"'))
        o.append(ellipse(cx + side * 2, y + h * 0.62, 16, 9, ROSE, INK, 3))
    # the sill, deep enough for a lamp, a vase or a jar to stand on
    o.append(rect(x - 40, SILL_Y, w + 80, 24, 8, WOOD, INK, 5) + rect(x - 30, SILL_Y + 22, w + 60, 10, 4, WOOD_D, INK, 3))
    o.append(rect(x - 36, SILL_Y + 4, w + 72, 5, 2, lit(WOOD, 0.5), None))
    return "".join(o)


def card_room():
    """The face of every close-up card: a papered wall with a curtained window and its sill, a low
    sideboard below (an open shelf and a row of drawers) and a strip of floor; soft enough that the
    task's things stand out in front."""
    x, y, w, h = FACE
    clip = '<defs><clipPath id="faceclip"><rect x="%s" y="%s" width="%s" height="%s" rx="22"/></clipPath></defs>' % (
        f(x + 2), f(y + 2), f(w - 4), f(h - 4))
    o = [wash_rect(x, y, w, h, "facewall", "#fff6ea", "#ffe8ef")]
    for sx in range(x + 14, x + w, 56):   # soft stripes and a small motif between them
        o.append(rect(sx, y, 24, 470, 0, WHITE, None, 0, 'fill-opacity="0.45"'))
    for row, sy in enumerate(range(y + 40, 620, 70)):
        for sx in range(x + 54 + (28 if row % 2 else 0), x + w, 56):
            o.append(heart(sx - 14, sy, 5, lighter(PINK, 0.35), None, 0) if (row + sx // 56) % 2 else
                     star(sx - 14, sy, 6, lighter(SUN_D, 0.3), None, 0))
    o.append(rect(x, y, w, 120, 0, "url(#facelight)", None))
    o.append("<defs>%s</defs>" % ('<linearGradient id="facelight" x1="0" y1="0" x2="0" y2="1">'
                                  '<stop offset="0" stop-color="%s" stop-opacity="0.7"/>'
                                  '<stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient>' % (WHITE, WHITE)))
    # a low sideboard along the wall: an open shelf the tasks' buttons stand on, drawers below
    o.append(wash_rect(x, 620, w, 250, "facepanel", "#efdcf2", "#e4cdea"))
    for sx in range(int(x) + 10, int(x + w), 28):   # the shelf's papered back
        o.append(rect(sx, 628, 12, 136, 0, WHITE, None, 0, 'fill-opacity="0.35"'))
    o.append(rect(x, 628, w, 18, 0, SHADOW_TONE, None, 0, 'fill-opacity="0.12"'))
    o.append(rect(x - 4, 608, w + 8, 20, 6, WOOD, INK, 4) + rect(x, 612, w, 4, 0, lit(WOOD, 0.5), None))
    o.append(rect(x, 776, w, 14, 0, SHADOW_TONE, None, 0, 'fill-opacity="0.18"'))
    o.append(rect(x - 4, 762, w + 8, 16, 5, WOOD, INK, 4) + rect(x, 765, w, 4, 0, lit(WOOD, 0.5), None))
    dw = (w - 24) / 4.0
    for k in range(4):
        px = x + 12 + k * dw
        o.append(rect(px + 4, 786, dw - 8, 66, 10, "#f8ecf8", "#b995c9", 3))
        o.append(rect(px + 12, 794, dw - 24, 50, 7, "none", "#dcc3e4", 2))
        o.append(path("M%s %s L%s %s" % (f(px + 10), f(846), f(px + 10), f(792)), "none", WHITE, 3, 'stroke-opacity="0.8"'))
        mx = px + dw / 2.0
        o.append(ellipse(mx, 808, 14, 6, WOOD_D, INK, 2.5) + ellipse(mx - 3, 806, 6, 2, lit(WOOD, 0.6), None))
        o.append(flower(mx, 830, 7, ("#f5c6dc", "#d9c8f5", "#f9dcae", "#c8e6f5")[k], "#fff0c8", None, 0))
    o.append(rect(x, 860, w, 48, 0, WOOD_D, None) + rect(x, 856, w, 12, 0, WOOD, None) +
             rect(x, 868, w, 40, 0, "url(#facefloor)", None))
    o.append("<defs>%s</defs>" % vgradient("facefloor", ((0, darker(WOOD, 0.85)), (1, WOOD))))
    for k, bx in enumerate(range(x + 40, x + w, 120)):   # the floorboards' joints
        o.append(line(bx + (30 if k % 2 else 0), 872, bx + (30 if k % 2 else 0), 904, darker(WOOD, 0.8), 2.5, 'stroke-opacity="0.6"'))
    o.append(line(x, 886, x + w, 886, darker(WOOD, 0.85), 2, 'stroke-opacity="0.5"'))
    o.append(curtained_window(*CARD_WINDOW))
    # a little plant and a hanging star to either side of the window
    o.append(line(118, 170, 118, 300, "#c9a9d6", 2.5) + star(118, 312, 16, SUN, INK, 3) + sparkle(100, 340, 7, SUN))
    o.append(line(522, 170, 522, 250, "#c9a9d6", 2.5) + star(522, 262, 13, lighter(LILAC, 0.2), INK, 3))
    o.append(contact_shadow(512, SILL_Y - 2, 30, 6, 0.35) + path("M490 %s L534 %s L528 %s L496 %s Z" % (
        f(SILL_Y - 34), f(SILL_Y - 34), f(SILL_Y), f(SILL_Y)), ROSE, INK, 3))
    for a in (-30, 0, 30):
        o.append(ellipse(512 + a * 0.4, SILL_Y - 48, 7, 16, GREEN, INK, 2.5, 'transform="rotate(%d 512 %s)"' % (a, f(SILL_Y - 36))))
    o.append(contact_shadow(124, SILL_Y - 2, 24, 5, 0.35) + rect(106, SILL_Y - 40, 36, 40, 8, lighter(SKY, 0.2), INK, 3) +
             rect(110, SILL_Y - 48, 28, 10, 4, WOOD, INK, 2.5) + heart(124, SILL_Y - 18, 6, WHITE, INK, 1.5))
    return clip + g("".join(o), None, 'clip-path="url(#faceclip)"')


# ---- Open house ----

def door_behind_lock(w, h):
    """A piece of the room's door filling a w x h box: planks in a frame, iron straps and a hasp across
    the middle whose staple the padlock's shackle goes through, a ring handle and a heart plate."""
    top = "M%s %s L%s 74 Q%s 4 %s 4 Q%s 4 %s 74 L%s %s Z"
    arch = lambda m: top % (f(m), f(h - m), f(m), f(m), f(w / 2.0), f(w - m), f(w - m), f(w - m), f(h - m))
    o = [path(arch(4), WOOD_D, INK, 6), '<defs><clipPath id="doorclip"><path d="%s"/></clipPath></defs>' % arch(16)]
    inner = []
    planks = 4
    pw = (w - 36) / float(planks)
    for k in range(planks):
        px = 18 + k * pw
        inner.append(rect(px + 2, 10, pw - 4, h - 28, 8, (WOOD, lit(WOOD, 0.18), WOOD, shaded(WOOD, 0.08))[k], INK, 3))
        for gy in (60 + 31 * k % 50, 170 + 23 * k % 40):   # the grain of each plank, in its own places
            inner.append(path("M%s %s q%s %s 0 %s" % (f(px + pw * 0.35), f(gy), f(pw * 0.2), f(18), f(40)), "none",
                          shaded(WOOD, 0.3), 2.5, 'stroke-opacity="0.5"'))
        inner.append(rect(px + 6, 24, 4, h - 48, 2, lit(WOOD, 0.6), None, 0, 'fill-opacity="0.6"'))
    o.append(g("".join(inner), None, 'clip-path="url(#doorclip)"'))
    # an iron strap with rivets low on the door, and the hasp across it behind the lock's shackle
    for sy in (h - 62,):
        o.append(rect(10, sy, w - 20, 22, 8, "#8a7f99", INK, 4) + rect(16, sy + 4, w - 32, 5, 2, lit("#8a7f99", 0.5), None))
        for rx in (30, w / 2.0, w - 30):
            o.append(circle(rx, sy + 11, 4.5, "#b9aec7", INK, 2))
    o.append(rect(22, 88, w - 44, 30, 10, "#9c91ab", INK, 4) + rect(28, 93, w - 56, 6, 3, lit("#9c91ab", 0.5), None))
    for rx in (38, w - 38):
        o.append(circle(rx, 103, 5, "#c8bed4", INK, 2))
    # the lock's soft shadow on the planks, down and right of it, as the one light falls from the upper left
    o.append(rect(w / 2.0 - 62, 112, 150, 116, 26, SHADOW_TONE, None, 0, 'fill-opacity="0.22"'))
    # a ring handle and a little heart plate below the lock
    o.append(circle(w - 44, h - 96, 15, SUN_D, INK, 4) + circle(w - 44, h - 96, 7, WOOD_D, INK, 2.5) +
             rect(w - 52, h - 114, 16, 12, 4, SUN_D, INK, 3))
    o.append(heart(48, h - 96, 12, ROSE, INK, 3))
    return "".join(o)


def roof_cat(x, y):
    """A ginger cat dozing on the roof, its feet at (x, y), its tail hanging down the slope."""
    fur, stripe = "#f7b877", "#d98a4a"
    tail = "M%s %s Q%s %s %s %s" % (f(x + 12), f(y - 4), f(x + 44), f(y), f(x + 40), f(y + 26))
    o = [contact_shadow(x, y, 26, 5, 0.35), path(tail, "none", mix(fur, INK, 0.72), 11), path(tail, "none", fur, 6),
         ellipse(x, y - 20, 19, 22, fur, INK, 3.5), circle(x, y - 48, 16, fur, INK, 3.5),
         poly([(x - 15, y - 52), (x - 13, y - 72), (x - 2, y - 61)], fur, INK, 3),
         poly([(x + 15, y - 52), (x + 13, y - 72), (x + 2, y - 61)], fur, INK, 3),
         ellipse(x - 8, y - 2, 7, 5, lit(fur, 0.5), INK, 2.5), ellipse(x + 8, y - 2, 7, 5, lit(fur, 0.5), INK, 2.5),
         ellipse(x, y - 16, 9, 12, lit(fur, 0.6), None)]
    for dx in (-12, 0, 12):  # stripes on the brow
        o.append(line(x + dx * 0.6, y - 63, x + dx * 0.5, y - 57, stripe, 2.5))
    o.append(path("M%s %s q4 3 8 0 M%s %s q4 3 8 0" % (f(x - 11), f(y - 49), f(x + 3), f(y - 49)), "none", INK, 2.5) +
             ellipse(x, y - 43, 2.5, 2, ROSE, None) +
             path("M%s %s l-14 -2 M%s %s l-14 3 M%s %s l14 -2 M%s %s l14 3" % (
                 f(x - 6), f(y - 42), f(x - 6), f(y - 40), f(x + 6), f(y - 42), f(x + 6), f(y - 40)), "none", INK, 1.2,
                  'stroke-opacity="0.6"'))
    return "".join(o)


def open_house():
    evening = PALETTES["evening"]
    sk = evening["sky"]
    o = ["<defs>%s</defs>" % vgradient("ohsky", ((0, sk[0]), (0.5, sk[1]), (1, sk[2]))), rect(0, 0, W, H, 0, "url(#ohsky)", None),
         circle(590, 60, 60, lit(SUN, 0.4), None, 0, 'fill-opacity="0.9"'),
         cloud(56, 30, 0.26, 0.75), sparkle(150, 14, 6, WHITE, 0.8), sparkle(20, 76, 5, WHITE, 0.7),
         path("M452 18 q7 -6 12 0 q5 -6 12 0 M498 32 q5 -4 9 0 q4 -4 9 0", "none", INK, 2.5, 'stroke-opacity="0.55"'),
         "<defs>%s</defs>" % vgradient("ohwall", ((0, "#ffe2b0"), (1, "#ffd29e"))), rect(0, 90, W, 800, 0, "url(#ohwall)", None)]
    for row in range(12):
        for k in range(6):
            x = k * 120 + (60 if row % 2 else 0) - 30
            o.append(rect(x, 120 + row * 62, 110, 52, 10, "#ffd899", None, 0, 'fill-opacity="0.75"'))
            o.append(line(x + 8, 124 + row * 62, x + 100, 124 + row * 62, WHITE, 2.5, 'stroke-opacity="0.45"'))
    # the window's picture always covers this part of the wall: its bricks would cost the page bytes unseen
    o.append(rect(222, 240, 196, 216, 12, "#ffdcaa", None))
    # the evening sun warms the wall from the upper right, the shade of the roof lies under its edge
    o.append('<defs><radialGradient id="ohwarm" cx="0.9" cy="0.05" r="0.9"><stop offset="0" stop-color="%s" stop-opacity="0.45"/>'
             '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>' % (evening["glow"], evening["glow"]))
    o.append(rect(0, 90, W, 800, 0, "url(#ohwarm)", None))
    o.append(poly([(-20, 120), (320, 0), (660, 120), (660, 150), (-20, 150)], SHADOW_TONE, None, 0, 'fill-opacity="0.14"'))
    roof = [(-20, 120), (320, -40), (660, 120)]
    o.append(poly(roof, ROSE, INK, 6))
    # rows of round tiles, the left slope catching the light
    tiles = []
    for r_, y in enumerate(range(-16, 112, 22)):
        x0 = -20 + (17 if r_ % 2 else 0)
        tiles.append("M%d %d" % (x0, y) + " q17 14 34 0" * 20)
    o.append('<defs><clipPath id="ohroof"><path d="M-20 120 L320 -40 L660 120 Z"/></clipPath></defs>'
             '<g clip-path="url(#ohroof)">' + path(" ".join(tiles), "none", darker(ROSE, 0.86), 3, 'stroke-opacity="0.55"') +
             poly([(-20, 120), (320, -40), (320, -20), (10, 120)], LIGHT_TONE, None, 0, 'fill-opacity="0.22"') + "</g>")
    for i in range(7):
        o.append(path("M%d 110 Q%d 140 %d 110" % (-20 + i * 100, 30 + i * 100, 80 + i * 100), "none", darker(ROSE), 5))
    o.append(roof_cat(84, 70))
    # flags strung under the eaves, their nails above the wiping arrows so the arrows stay clear
    o.append(bunting(-6, 140, 212, 146, 14, 4, 2) + bunting(212, 146, 488, 146, 14, 5, 1) +
             bunting(488, 146, 646, 140, 14, 3, 1) + circle(212, 146, 4, GREY, INK, 2) + circle(488, 146, 4, GREY, INK, 2))
    # a planter of trailing flowers under the window's sill
    for k, x in enumerate(range(272, 396, 50)):
        o.append(path("M%d 500 Q%d 520 %d %d" % (x, x + 6, x - 2, 520 + 10 * (k % 2)), "none", GREEN_D, 3))
        o.append(ellipse(x + 5, 512, 6, 4, GREEN, INK, 2))
        o.append(flower(x - 2, 522 + 10 * (k % 2), 8, (PINK, SUN, LILAC)[k], SUN, INK, 2))
    o.append(contact_shadow(322, 506, 86, 5, 0.3) + rect(240, 476, 164, 28, 8, MINT, INK, 4) +
             rect(250, 482, 144, 5, 2, lit(MINT, 0.6), None))
    for x in (272, 322, 372):
        o.append(heart(x, 492, 6, PINK, INK, 2))
    # a bird house on the wall right of the window, a little bird on its perch
    o.append(line(548, 318, 548, 334, INK, 2.5) + circle(548, 318, 4, GREY, INK, 2) +
             contact_shadow(552, 434, 34, 5, 0.3) + rect(522, 356, 52, 72, 6, WOOD, INK, 4) +
             poly([(510, 362), (548, 330), (586, 362)], ROSE, INK, 4) + circle(548, 384, 10, WOOD_D, INK, 3) +
             circle(548, 386, 6, "#7a4d35", None) + line(548, 406, 548, 414, INK, 3) +
             rect(530, 428, 36, 6, 3, WOOD_D, INK, 2.5))
    o.append(ellipse(562, 408, 11, 9, SKY, INK, 2.5) + circle(570, 399, 7, SKY, INK, 2.5) +
             poly([(576, 398), (583, 400), (576, 402)], SUN_D, INK, 1.5) + circle(572, 397, 1.6, INK, None) +
             path("M552 406 l-8 -4 l2 8 Z", SKY_D, INK, 2))
    # the lantern's warm glow on the wall
    o.append('<defs><radialGradient id="ohlamp"><stop offset="0" stop-color="%s" stop-opacity="1"/>'
             '<stop offset="0.4" stop-color="%s" stop-opacity="0.7"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
             '</radialGradient></defs>' % (lit(SUN, 0.5), SUN, SUN) + circle(94, 554, 110, "url(#ohlamp)", None))
    # climbing roses up the wall's edges
    for x0, sgn in ((14, 1), (626, -1)):
        o.append(path("M%d 880 C%d 700 %d 560 %d 380" % (x0, x0 + sgn * 30, x0 - sgn * 10, x0 + sgn * 20), "none", GREEN_D, 5))
        for k, y in enumerate(range(420, 860, 70)):
            o.append(ellipse(x0 + sgn * (12 + 8 * (k % 2)), y, 10, 6, GREEN, INK, 2.5))
            if k % 2 == 0:
                o.append(flower(x0 + sgn * (18 + 6 * (k % 3)), y - 20, 13, (PINK, ROSE, SUN)[k % 3], SUN, INK, 2.5))
    # a round attic window lit from within, the lantern, a bench with a cushion and a watering can
    o.append(circle(320, 62, 44, SUN, None, 0, 'fill-opacity="0.18"'))
    o.append(circle(320, 62, 30, WOOD, INK, 5) + circle(320, 62, 20, "#ffe6b0", INK, 3) +
             line(300, 62, 340, 62, WOOD, 4) + line(320, 42, 320, 82, WOOD, 4))
    o.append(g(rect(404, 520, 40, 8, 3, INK, None) + line(424, 528, 424, 546, INK, 3) +
               path("M406 546 L442 546 L436 600 L412 600 Z", lit(SUN, 0.2), INK, 4) + rect(402, 598, 44, 10, 4, WOOD_D, INK, 3) +
               circle(424, 574, 16, WHITE, None, 0, 'fill-opacity="0.5"') +
               path("M424 562 Q432 576 424 586 Q416 576 424 562 Z", SUN_D, None), "translate(-330 -20)"))
    o.append(contact_shadow(190, 880, 140, 10, 0.35) + rect(70, 780, 240, 22, 8, WOOD, INK, 5) +
             rect(70, 740, 240, 16, 6, WOOD, INK, 4) + rect(70, 714, 240, 16, 6, WOOD, INK, 4) +
             rect(86, 700, 16, 180, 6, WOOD_D, INK, 4) + rect(278, 700, 16, 180, 6, WOOD_D, INK, 4) +
             rect(110, 760, 120, 24, 12, lighter(SKY, 0.2), INK, 4) + heart(170, 772, 7, WHITE, INK, 2))
    o.append(contact_shadow(360, 880, 34, 6, 0.35) + path("M334 830 L384 830 L378 880 L340 880 Z", lighter(MINT_D, 0.2), INK, 4) +
             path("M384 840 L420 812 L426 818 L390 852 Z", lighter(MINT_D, 0.2), INK, 3) +
             path("M340 830 Q359 800 378 830", "none", INK, 4))
    o.append(rect(0, 880, W, 216, 0, MINT, None) + path("M0 880 Q160 860 320 880 T640 870 L640 900 L0 900 Z", MINT_D, None))
    o.append(tufts(8, 30, (0, 910, W, 180), MINT_D, 0.6))
    # bushes at the wall's foot
    for cx, r in ((120, 46), (230, 38), (600, 44)):
        o.append(contact_shadow(cx, 900, r * 1.2, 8, 0.3) + circle(cx - r * 0.6, 880, r * 0.7, GREEN, INK, 4) +
                 circle(cx + r * 0.6, 882, r * 0.65, GREEN, INK, 4) + circle(cx, 864, r * 0.8, GREEN, INK, 4))
        o.append(flower(cx - 10, 850, 9, PINK, SUN, INK, 2) + flower(cx + 18, 872, 8, WHITE, SUN, INK, 2))
    o.append(path("M380 1096 Q420 980 470 900 L560 900 Q560 980 620 1096 Z", "#f0d9b5", INK, 4))
    for k in range(6):
        y = 920 + k * 30
        o.append(ellipse(470 + k * 4 + (k % 2) * 30, y, 16, 7, lighter("#f0d9b5", 0.5), None))
    for (x, c) in ((30, PINK), (80, SUN), (590, LILAC)):
        o.append(line(x, 930, x, 880, GREEN_D, 5) + flower(x, 920, 18, c, SUN, INK, 3))
    add("soh_bg.jpg", canvas(backdrop("".join(o), 8)))
    wx, wy = 115, 125  # window centre within its 230 x 250 picture

    def window_pic(open_):
        o = [rect(6, 6, 218, 238, 20, WOOD, INK, 6), rect(26, 26, 178, 198, 10, "#cfeeff" if open_ else "#7d6aa8", INK, 4)]
        if open_:
            o.append(path("M26 26 Q70 120 40 224 L26 224 Z", PINK, INK, 4) + path("M204 26 Q160 120 190 224 L204 224 Z", PINK, INK, 4))
            o.append(rect(80, 170, 70, 40, 8, WOOD_D, INK, 4) + flower(100, 160, 16, ROSE, SUN, INK, 3) + flower(132, 158, 14, SUN, PINK, INK, 3))
            o.append(sparkle(150, 60, 14, WHITE))
        else:
            o.append(rect(26, 26, 89, 198, 6, PINK_D, INK, 4) + rect(115, 26, 89, 198, 6, PINK_D, INK, 4))
            o.append(heart(70, 110, 14, ROSE, INK, 3) + heart(160, 110, 14, ROSE, INK, 3))
        o.append(rect(0, 226, 230, 20, 8, WOOD_D, INK, 5))
        return doc(230, 250, "".join(o))
    add("soh_window.png", window_pic(False))
    add("soh_window_1.png", window_pic(True))

    # the padlock spans 98 x 142 units around (0, 0), 79 of them above it; its keyhole is 16 below
    def padlock(w, h, s, cy, behind=""):
        return doc(w, h, behind + g(path("M-30 -10 L-30 -40 A30 30 0 0 1 30 -40 L30 -10", "none", INK, 18) +
                           path("M-30 -10 L-30 -40 A30 30 0 0 1 30 -40 L30 -10", "none", GREY, 10) +
                           rect(-46, -14, 92, 74, 18, SUN, INK, 6) + circle(0, 16, 9, INK, None) + rect(-4, 18, 8, 22, 3, INK, None) +
                           shine(-26, 0, 8, 16, 0, 0.6), "translate(%s %s) scale(%s)" % (f(w / 2), f(cy), f(s))))
    add("soh_lock.png", padlock(90, 110, 0.74, 55 + 8 * 0.74))
    # the close-up's keyhole at the picture's centre, where the key lands; behind the lock, the door it
    # keeps shut, drawn inside the picture's own box (the box is where a key is dropped)
    add("soh_lock_pop.png", padlock(240, 290, 1.5, 145 - 16 * 1.5, door_behind_lock(240, 290)))
    key_cols = (SUN, PINK, SKY)

    def key(n, turned):
        c = key_cols[n]
        o = [rect(8, 30, 96, 14, 5, c, INK, 4), rect(14, 42, 12, 16, 3, c, INK, 3), rect(34, 42, 10, 12, 3, c, INK, 3)]
        if turned:
            o.append(ellipse(118, 36, 10, 30, c, INK, 5))
        elif n == 0:
            o.append(circle(118, 36, 26, c, INK, 5) + circle(118, 36, 10, WHITE, INK, 3))
        elif n == 1:
            o.append(heart(118, 38, 26, c, INK, 5))
        else:
            o.append(star(118, 36, 30, c, INK, 5))
        return doc(150, 70, "".join(o))
    for n in range(3):
        add("soh_key_%d.png" % (n + 1), key(n, False))
        add("soh_key_app_%d.png" % (n + 1), key(n, True))
        add("soh_key_btn_%d.png" % (n + 1), doc(120, 120, round_button(120, 120, (LILAC, MINT, ROSE)[n], "") +
                                                g(key(n, False).split(">", 1)[1].rsplit("</svg>", 1)[0],
                                                  "translate(14 44) scale(0.62)")))
    petals = [(PINK, SUN), (SUN, ROSE), (LILAC, SUN), (SKY, WHITE), (ROSE, SUN), (WHITE, PINK)]
    # six flowers: each lands on the same spot, so each is drawn where it sits in the bunch
    heads = [(30, 28), (56, 24), (43, 14), (24, 44), (62, 44), (43, 36)]
    for n, ((pc, cc), (hx, hy)) in enumerate(zip(petals, heads)):
        stem = path("M%d %d Q%d %d 43 118" % (hx, hy + 14, (hx + 43) / 2, 80), "none", INK, 8) + \
            path("M%d %d Q%d %d 43 118" % (hx, hy + 14, (hx + 43) / 2, 80), "none", GREEN, 4)
        add("soh_popUp_btn_%d.png" % (n + 1), doc(86, 120, stem + flower(hx, hy, 24, pc, cc, INK, 3)))
        add("soh_btn_%d.png" % (n + 1), doc(84, 84, round_button(84, 84, lighter(pc, 0.2) if pc != WHITE else GREY, "") +
                                            flower(42, 42, 24, pc, cc, INK, 3)))

    def vase(full):
        o = []
        if full:
            for (x, y, pc, cc) in ((50, 40, PINK, SUN), (100, 34, SUN, ROSE), (75, 18, LILAC, SUN), (36, 70, SKY, WHITE),
                                   (114, 70, ROSE, SUN), (75, 56, WHITE, PINK)):
                o.append(path("M%d %d Q%d 100 75 120" % (x, y, x), "none", GREEN_D, 5))
            for (x, y, pc, cc) in ((50, 40, PINK, SUN), (100, 34, SUN, ROSE), (75, 18, LILAC, SUN), (36, 70, SKY, WHITE),
                                   (114, 70, ROSE, SUN), (75, 56, WHITE, PINK)):
                o.append(flower(x, y, 22, pc, cc, INK, 3))
        o.append(path("M45 110 Q75 100 105 110 L110 130 Q140 160 120 200 Q110 214 75 214 Q40 214 30 200 Q10 160 40 130 Z",
                      SKY, INK, 6))
        o.append(heart(75, 168, 12, WHITE, INK, 3) + shine(46, 160, 6, 20, 10, 0.6))
        return doc(150, 220, "".join(o))
    # the vase of the close-up, for (320, 569) under the bouquet's place: the stems meet at its mouth
    # grown about its centre (its place stays): the vase stands in a window box of flowers, 80 and 103 points in
    box = [contact_shadow(180, 352, 170, 12, 0.35)]
    for k, (x, c) in enumerate(((40, PINK), (76, SUN), (284, LILAC), (320, ROSE))):
        box.append(path("M%d 320 Q%d 290 %d 272" % (x, x - 6, x + 4), "none", GREEN_D, 4))
        box.append(ellipse(x - 12, 296, 12, 6, GREEN, INK, 2.5, 'transform="rotate(-30 %d 296)"' % (x - 12)))
        box.append(flower(x + 4, 270, 16, c, SUN, INK, 2.5))
    front = [rect(10, 300, 340, 56, 12, WOOD, INK, 5), rect(20, 310, 320, 8, 4, lit(WOOD, 0.5), None),
             rect(10, 300, 340, 12, 6, WOOD_D, INK, 3)]
    for x in (60, 180, 300):
        front.append(heart(x, 334, 9, lighter(PINK, 0.2), INK, 2))
    add("soh_vase_pop.png", doc(360, 420, "".join(box) + g(ellipse(100, 204, 70, 8, INK, None, 0, 'fill-opacity="0.15"') +
                                path("M62 28 Q60 56 44 76 Q10 116 22 160 Q34 204 100 204 Q166 204 178 160 Q190 116 156 76 "
                                     "Q140 56 138 28 Z", SKY, INK, 6) +
                                path("M40 150 Q100 172 160 150", "none", WHITE, 8, 'stroke-opacity="0.8"') +
                                heart(100, 118, 18, PINK, INK, 4) + shine(52, 110, 8, 26, 15, 0.6) +
                                ellipse(100, 26, 44, 11, "#dff3ff", INK, 5) + ellipse(100, 28, 30, 6, SKY_D, None), "translate(80 103)") + "".join(front)))
    add("soh_vass.png", vase(False))
    add("soh_vase.png", vase(True))
    add("soh_cloth.png", doc(110, 100, path("M12 20 Q55 4 98 18 L92 86 Q55 96 16 86 Z", PINK, INK, 5) +
                             path("M20 40 L88 36 M22 62 L90 60", "none", WHITE, 4, 'stroke-dasharray="6 6"')))
    for n, (w, h) in enumerate(((120, 100), (120, 100), (110, 100))):
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(w * .15), f(h * .5), f(w * .1), f(h * .1), f(w * .6), f(h * .05), f(w * .8), f(h * .3), f(w * .98), f(h * .55),
            f(w * .75), f(h * .95), f(w * .45), f(h * .85), f(w * .25), f(h * .98), f(w * .02), f(h * .8), f(w * .15), f(h * .5))
        add("soh_dirt_%d.png" % (n + 1), doc(w, h, path(d, "#8f6a4a", INK, 4, 'fill-opacity="0.85"') +
                                             circle(w * .9, h * .15, 7, "#8f6a4a", None) + circle(w * .08, h * .22, 5, "#8f6a4a", None)))
    for name, b in girl.level_layers("soh").items():
        add(name, canvas(place("soh", b)))
    # the generic popup backdrop of the levels
    o = [rect(56, Y(944) + 14, 540, 770, 50, INK, None, 0, 'fill-opacity="0.25"'),
         rect(50, Y(944), 540, 770, 50, LILAC, INK, 7), rect(68, Y(926), 504, 734, 36, CREAM, INK, 3)]
    for x in range(90, 560, 40):
        o.append(circle(x, Y(944) + 9, 4, WHITE, None, 0, 'fill-opacity="0.8"'))
    o.append(card_room())
    o.append(sparkle(96, Y(900), 14, SUN) + sparkle(545, Y(210), 14, SUN))
    add("soh_bpop.png", canvas("".join(o)))


# ---- Sleeping ----

# toys: three heights, so all three sit on one shelf when placed
teddy = (circle(22, 18, 10, WOOD, INK, 4) + circle(56, 18, 10, WOOD, INK, 4) + circle(39, 34, 24, WOOD, INK, 5) +
         ellipse(39, 66, 26, 20, WOOD, INK, 5) + circle(31, 30, 3, INK, None) + circle(47, 30, 3, INK, None) +
         ellipse(39, 40, 7, 5, WOOD_D, INK, 2) + heart(39, 66, 8, PINK, INK, 2))
bunny = (ellipse(27, 26, 9, 24, WHITE, INK, 4) + ellipse(51, 26, 9, 24, WHITE, INK, 4) + circle(39, 58, 24, WHITE, INK, 5) +
         ellipse(39, 88, 24, 16, PINK, INK, 5) + circle(31, 54, 3, INK, None) + circle(47, 54, 3, INK, None) +
         ellipse(39, 64, 5, 4, ROSE, None))
rocket = (path("M39 6 Q66 36 60 96 L18 96 Q12 36 39 6 Z", WHITE, INK, 5) + circle(39, 50, 11, SKY, INK, 4) +
          poly([(18, 80), (4, 118), (22, 104)], ROSE, INK, 4) + poly([(60, 80), (74, 118), (56, 104)], ROSE, INK, 4) +
          path("M26 96 L52 96 L46 118 L32 118 Z", SUN, INK, 4))
TOYS = ((teddy, 86), (bunny, 106), (rocket, 126))
# where each toy goes on the shelf (the toys' slot points), and its outline waits there
TOY_SLOTS = ((80, 938), (180, 948), (280, 958))
# each toy's picture grows about its centre to a finger-sized box; the toy is drawn a little larger,
# standing on the same foot, so all three still sit on the shelf
TOY_W, TOY_GROWTH = 96, 1.1


def toy_margin(h):
    return max(9, int(math.ceil(h * (TOY_GROWTH - 1))) + 1)


def toy_outline(body_):
    """A toy as a pale dashed shape: the place it goes, drawn on the wall."""
    body_ = re.sub(r'fill="#[0-9a-fA-F]{6}"', 'fill="#8f82c9"', body_)
    body_ = re.sub(r'stroke="#[0-9a-fA-F]{6}"', 'stroke="#f4e9ff"', body_)
    body_ = body_.replace('stroke-linecap="round"', 'stroke-linecap="round" stroke-dasharray="6 5"')
    return g(body_, None, 'opacity="0.75"')


def night_pillow():
    """The pillow the chosen wand is laid on, in the wand card's 400-point glow: it spans the glow's lower
    part and stays above the card's buttons (their tops are 95 below the glow's centre)."""
    o = [contact_shadow(206, 292, 150, 10, 0.3),
         path("M34 206 Q30 190 50 194 Q200 178 350 194 Q370 190 366 206 Q356 248 362 282 Q364 296 344 292 Q200 302 56 292 "
              "Q36 296 38 282 Q44 248 34 206 Z", lighter(LILAC, 0.55), INK, 6),
         path("M60 252 Q200 270 340 252", "none", shaded(lighter(LILAC, 0.55), 0.25), 3, 'stroke-opacity="0.6"')]
    for k in range(13):   # a lace edge along its front
        o.append(circle(62 + k * 23, 295, 8, WHITE, INK, 2.5))
    o.append(rect(60, 206, 280, 76, 26, "none", lighter(LILAC_D, 0.2), 2.5, 'stroke-dasharray="7 6" stroke-opacity="0.8"'))
    o.append(path("M92 %s a13 13 0 1 0 12 17 a10 10 0 1 1 -12 -17 Z" % 222, SUN, INK, 2.5) +
             star(300, 230, 9, SUN, INK, 2) + star(326, 218, 6, lighter(SUN, 0.3), INK, 1.5) + star(120, 262, 5, WHITE, INK, 1.5))
    o.append(shine(110, 204, 40, 6, -4, 0.55))
    return "".join(o)


# the middle lamp button's box on the card, (320, 398) on the canvas; its picture grows about that centre
LAMP_BTN_2 = (260, 638)


def bedside_table():
    """The bedside table of the lamp card, in canvas coordinates: its top just under where the mended lamp's
    foot lands (canvas y 480), a drawer, an open shelf the middle button sits in, and legs to the card's
    floor; 170 points wide, so it stays between the other two buttons."""
    o = [contact_shadow(326, 860, 96, 8, 0.35),
         rect(236, 486, 168, 362, 12, WOOD_D, INK, 5),
         rect(248, 584, 144, 196, 10, shaded(WOOD_D, 0.3), INK, 3),        # the open shelf
         rect(248, 584, 144, 16, 0, SHADOW_TONE, None, 0, 'fill-opacity="0.2"'),
         rect(246, 496, 148, 78, 10, WOOD, INK, 4),                       # the drawer
         path("M256 566 L256 504 L384 504", "none", lit(WOOD, 0.6), 3, 'stroke-opacity="0.8"'),
         heart(320, 524, 9, PINK, INK, 2.5), ellipse(320, 552, 16, 7, SUN_D, INK, 2.5),
         rect(246, 790, 148, 50, 10, WOOD, INK, 4), ellipse(320, 815, 14, 6, SUN_D, INK, 2.5),
         rect(240, 840, 20, 20, 6, WOOD_D, INK, 4), rect(380, 840, 20, 20, 6, WOOD_D, INK, 4),
         rect(226, 472, 188, 20, 9, WOOD, INK, 5), rect(236, 476, 168, 5, 2, lit(WOOD, 0.6), None),
         contact_shadow(320, 478, 46, 5, 0.3)]
    return "".join(o)


def quilt_patch(kind, x, y, w, h):
    """One square of the night blanket's patchwork, w x h at (x, y)."""
    cx, cy = x + w / 2.0, y + h / 2.0
    if kind == 0:
        return rect(x, y, w, h, 14, ROSE, None, 0, 'fill-opacity="0.45"') + heart(cx, cy + 2, 14, WHITE, INK, 3)
    if kind == 1:
        return (rect(x, y, w, h, 14, lighter(LILAC, 0.35), None) + star(cx - 18, cy - 14, 8, SUN, None, 0) +
                star(cx + 20, cy - 4, 6, WHITE, None, 0) + star(cx - 4, cy + 18, 7, SUN, None, 0))
    if kind == 2:
        return rect(x, y, w, h, 14, PINK, None) + "".join(
            circle(x + 14 + i * 20 + 10 * (j % 2), y + 14 + j * 17, 3.5, WHITE, None, 0, 'fill-opacity="0.85"')
            for j in range(4) for i in range(4 - j % 2))
    return rect(x, y, w, h, 14, "#fff0f4", None) + "".join(
        rect(x + 6 + i * 20, y + 4, 8, h - 8, 4, lighter(PINK, 0.3), None) for i in range(4))


SLEEPER_RAISE = 140  # how much higher she lies than her place on the night screen


def sleeping():
    night = PALETTES["night"]
    o = [wall_room(night["wall"][0], night["wall"][1], night["floor"], 900, None, "star"),
         window(420, 60, 190, 220, "#231d4a", "#3d3566", True)]
    # moonlight falling in from the window, across the wall and the floor
    o.append('<defs><linearGradient id="moonbeam" x1="1" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" '
             'stop-opacity="0.22"/><stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient></defs>' % (
                 lighter(LILAC, 0.6), lighter(LILAC, 0.6)))
    o.append(poly([(430, 90), (600, 90), (330, 1000), (40, 1000)], "url(#moonbeam)", None, 0))
    o.append(frame_picture(40, 560, 100, 84, path("M98 %s a20 20 0 1 0 18 26 a16 16 0 1 1 -18 -26 Z" % 582, SUN, INK, 2.5) +
                           star(70, 590, 7, SUN, INK, 2) + star(116, 620, 5, SUN, INK, 1.5), WOOD))
    o.append(rect(20, Y(893), 320, 18, 6, WOOD, INK, 5))
    # the bed: its headboard stands high enough for the girl's head on the pillow above the blanket
    o.append(path("M170 %s L170 %s Q320 %s 470 %s L470 %s Z" % (f(Y(560)), f(Y(790)), f(Y(872)), f(Y(790)), f(Y(560))),
                  WOOD, INK, 6))
    o.append(path("M192 %s L192 %s Q320 %s 448 %s L448 %s Z" % (f(Y(640)), f(Y(776)), f(Y(846)), f(Y(776)), f(Y(640))),
                  WOOD_D, INK, 3))
    o.append(heart(320, Y(800), 16, PINK, INK, 3) + star(226, Y(780), 9, SUN, INK, 2) + star(414, Y(780), 9, SUN, INK, 2))
    o.append(rect(158, Y(800), 24, 300, 10, WOOD, INK, 5) + rect(458, Y(800), 24, 300, 10, WOOD, INK, 5) +
             circle(170, Y(806), 14, WOOD, INK, 4) + circle(470, Y(806), 14, WOOD, INK, 4))
    o.append(rect(176, Y(660), 288, 550, 30, "#f4e9ff", INK, 5))
    o.append(rug(330, 1000, 230, 50, "#b79ce0", lighter(LILAC, 0.5)))
    for k in range(5):
        o.append(star(200 + k * 65, 1000 + (8 if k % 2 else -8), 8, lighter(SUN, 0.3), None, 0))
    o.append(dots(5, 20, WHITE, 0.4, 6, (0, 0, W, 600)))
    for (t, h), (x, y) in zip(TOYS, TOY_SLOTS):
        o.append(g(toy_outline(t), "translate(%s %s) scale(%s) translate(-39 %s)" % (f(x), f(Y(y - h / 2.0)), f(TOY_GROWTH), f(-h))))
    add("sss_bg.jpg", canvas(backdrop("".join(o), 9, wash=False)))
    add("sss_side_table.png", canvas(rect(24, Y(528), 190, 26, 10, WOOD, INK, 6) + rect(40, Y(504), 158, 300, 14, WOOD_D, INK, 6) +
                                     rect(56, Y(480), 126, 110, 10, WOOD, INK, 4) + circle(119, Y(425), 8, SUN, INK, 3) +
                                     rect(56, Y(350), 126, 110, 10, WOOD, INK, 4) + circle(119, Y(295), 8, SUN, INK, 3)))
    lamp = lambda: (rect(40, 120, 30, 22, 8, WOOD_D, INK, 5) + rect(50, 70, 10, 52, 4, WOOD, INK, 4) +
                    path("M20 72 L90 72 L74 14 L36 14 Z", SUN, INK, 5) + circle(55, 28, 5, WHITE, None))
    add("sss_lamp.png", doc(110, 150, lamp()))
    # broken on the floor: everything in the left half, which shows beside the foot of the bed
    add("sss_lamp_broken.png", doc(170, 110, g(path("M20 72 L90 72 L74 14 L36 14 Z", SUN, INK, 5), "translate(4 96) scale(0.8) rotate(-100)") +
                                   rect(40, 54, 9, 44, 4, WOOD, INK, 4, 'transform="rotate(62 44 98)"') +
                                   rect(6, 84, 28, 20, 8, WOOD_D, INK, 5, 'transform="rotate(-12 20 94)"') +
                                   poly([(58, 34), (68, 26), (74, 40)], WHITE, INK, 3) + poly([(66, 8), (76, 4), (78, 18)], WHITE, INK, 3)))
    # lamp pieces: each drawn where it belongs in the whole lamp, so all three share one target spot
    parts = [path("M30 96 L110 96 L92 24 L48 24 Z", SUN, INK, 6) + circle(70, 40, 6, WHITE, None),
             rect(62, 96, 16, 70, 5, WOOD, INK, 5),
             rect(42, 164, 56, 28, 10, WOOD_D, INK, 5)]
    for n, p in enumerate(parts):
        add("sss_lamp_%d.png" % (n + 1), doc(140, 200, p))
        fit = ("translate(60 62) scale(0.85) translate(-70 -60)", "translate(60 60) rotate(35) scale(0.9) translate(-70 -131)",
               "translate(60 60) scale(1.2) translate(-70 -178)")[n]
        button = (round_button(120, 120, (SUN_D, LILAC, MINT)[n], "") +
                  circle(60, 60, 44, CREAM, None, 0, 'fill-opacity="0.85"') + g(p, fit))
        if n == 1:   # the middle button's picture also holds the bedside table the mended lamp stands on
            button = g(bedside_table(), "translate(%s %s)" % (f(-LAMP_BTN_2[0]), f(-LAMP_BTN_2[1]))) + button
            add("sss_lampBtn_2.png", doc(240, 448, button, view=(-60, -164, 240, 448)))
        else:
            add("sss_lampBtn_%d.png" % (n + 1), doc(120, 120, button))
    # the blanket is pulled up to her chin: the toffee fed to her lands at (320, 598) and lies under it
    quilt = [rect(170, Y(652), 300, 547, 30, PINK, INK, 6)]
    # a patchwork of four fabrics in turn: rose with a heart, lilac with stars, dotted pink, striped cream
    for r_ in range(6):
        for c_ in range(3):
            x, y = 184 + c_ * 92, Y(598) + r_ * 82
            quilt.append(quilt_patch((r_ * 3 + c_) % 4, x, y, 88, 78))
    for r_ in range(1, 6):   # stitched seams between the squares
        quilt.append(line(178, Y(602) + r_ * 82, 462, Y(602) + r_ * 82, WHITE, 2.5, 'stroke-dasharray="7 6" stroke-opacity="0.8"'))
    quilt.append(rect(164, Y(662), 312, 64, 28, CREAM, INK, 6))
    quilt.append(path("M180 %s Q320 %s 460 %s" % (f(Y(630)), f(Y(622)), f(Y(630))), "none", lit(CREAM, 0.6), 4))
    quilt.append(rect(164, Y(600), 312, 14, 7, SHADOW_TONE, None, 0, 'fill-opacity="0.12"'))
    # the blanket falls in soft folds at its sides, and the bed's footboard closes it at the bottom
    for x in (178, 462):
        quilt.append(line(x, Y(590), x, Y(130), shaded(PINK, 0.3), 5, 'stroke-opacity="0.35"'))
    # (kept right of x 168, where the broken lamp lies beside the foot of the bed)
    quilt.append(path("M172 %s L172 %s Q320 %s 468 %s L468 %s Z" % (f(Y(90)), f(Y(150)), f(Y(176)), f(Y(150)), f(Y(90))),
                      WOOD, INK, 6) + heart(320, Y(126), 12, PINK, INK, 3) +
                 rect(170, Y(170), 24, 90, 10, WOOD_D, INK, 5) + rect(446, Y(170), 24, 90, 10, WOOD_D, INK, 5) +
                 circle(182, Y(176), 12, WOOD, INK, 4) + circle(458, Y(176), 12, WOOD, INK, 4))
    add("sss_blanket.png", canvas("".join(quilt)))
    # the pillow's picture grows about its centre (its place stays) so the pillow lies under her head at the
    # bed's head, high above the blanket
    add("sss_pillow.png", doc(260, 420, rect(6, 10, 248, 100, 46, WHITE, INK, 6) + path("M40 30 Q130 50 220 30", "none", GREY, 4) +
                              heart(220, 84, 10, PINK, INK, 3)))
    # she lies higher up the bed than the others stand on their screens: her head on the pillow, her chin
    # just above the blanket
    for name, b in girl.level_layers("sss").items():
        add(name, canvas(g(place("sss", b), "translate(0 %s)" % f(-SLEEPER_RAISE))))
    # the little fairy friend; her wing sits at (120, 198) from her bottom-left corner
    add("sss_fairy.png", doc(220, 330, fairy_friend()))
    for n, spread in enumerate((1.0, 0.55)):
        wing = g(path(WING, SKY, INK, 5, 'fill-opacity="0.9"') +
                 path("M0 0 C30 40 90 60 80 20 C70 0 30 0 0 0 Z", lighter(SKY, 0.4), INK, 5, 'fill-opacity="0.9"'),
                 "translate(14 64) scale(%s 1)" % f(spread))
        add("sss_wing_%d.png" % (n + 1), doc(130, 110, wing))
    # the toffee and the tooth in finger-sized boxes, drawn larger about the same centre
    add("sss_toffee.png", grown(92, 60, 116, 88, poly([(6, 14), (24, 30), (6, 46)], SUN, INK, 4) + poly([(86, 14), (68, 30), (86, 46)], SUN, INK, 4) +
                             ellipse(46, 30, 26, 20, ROSE, INK, 5) + path("M30 22 Q46 40 62 22", "none", WHITE, 3), 1.22))
    add("sss_teeth.png", grown(72, 72, 96, 96, path("M14 20 Q14 6 28 8 Q36 12 44 8 Q58 6 58 20 Q58 40 52 62 Q48 66 44 60 L38 44 Q36 40 34 44 "
                                          "L28 60 Q24 66 20 62 Q14 40 14 20 Z", WHITE, INK, 5) +
                             circle(28, 26, 3, INK, None) + circle(44, 26, 3, INK, None) + path("M30 34 Q36 40 42 34", "none", INK, 3) +
                             ellipse(22, 34, 4, 3, BLUSH, None) + ellipse(50, 34, 4, 3, BLUSH, None), 1.3))
    add("sss_stick1.png", doc(400, 400, "".join(poly([(200, 200), (200 + 200 * math.cos(math.radians(a)), 200 + 200 * math.sin(math.radians(a))),
                                                      (200 + 200 * math.cos(math.radians(a + 12)), 200 + 200 * math.sin(math.radians(a + 12)))],
                                                     lighter(LILAC, 0.3), None, 0, 'fill-opacity="0.4"') for a in range(0, 360, 24)) +
                              circle(200, 200, 110, lighter(LILAC, 0.5), None, 0, 'fill-opacity="0.35"') +
                              circle(200, 200, 80, "#fff6d8", None, 0, 'fill-opacity="0.5"') +
                              "".join(sparkle(200 + r * math.cos(math.radians(a)), 200 + r * math.sin(math.radians(a)), 9, WHITE)
                                      for a, r in ((-150, 150), (-100, 170), (-40, 160), (-10, 130), (200, 120))) +
                              night_pillow()))
    kinds = [("star", LILAC), ("heart", PINK), ("moon", SKY_D)]
    for n, (k, c) in enumerate(kinds):
        w_ = wand(80, 140, k, c)
        add("sss_stick_%d.png" % (n + 1), w_)
        add("sss_btn_%d.png" % (n + 1), doc(110, 110, round_button(110, 110, (LILAC, PINK, SKY)[n], "") +
                                           g(w_.split(">", 1)[1].rsplit("</svg>", 1)[0], "translate(33 12) scale(0.6)")))
    for n, (t, h) in enumerate(TOYS):
        e = toy_margin(h)
        add("sss_toy_%d.png" % (n + 1), doc(TOY_W, h + 2 * e, g(t, "translate(%s %s) scale(%s) translate(-39 %s)" % (
            f(TOY_W / 2.0), f(h + e), f(TOY_GROWTH), f(-h)))))


collect_things()
wake_up()
doctor()
open_house()
sleeping()
