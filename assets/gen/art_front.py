"""Front screens: home ("sh_"), daily bonus ("sdb_"), age ("sa_"), selection ("ss_"), loading ("sl_")."""
from svg import *
from registry import add, add_button
import girl
from fairy import fairy_friend
import levels
from girl import place
from scenery import *
from art_common import coin, panel, ribbon, icon_tick, icon_arrow, icon_play


def canvas(body):
    return doc(W, H, body)


def girl_layers(prefix, names):
    """The girl's layers under a screen's prefix; names maps file name -> layer drawing."""
    for name, body_ in names.items():
        add(name, canvas(place(prefix, body_)))


def home():
    o = [sky("#bfe6ff", "#ffe3f1"), circle(520, 160, 70, SUN, None, 0, 'fill-opacity="0.9"'),
         cloud(120, 150, 1.0), cloud(470, 300, 0.8), cloud(300, 90, 0.6)]
    # a little castle far away
    o.append(g(rect(380, 430, 160, 170, 6, "#f7d6ee", INK, 4) + rect(360, 380, 50, 220, 6, "#f7d6ee", INK, 4) +
               rect(510, 380, 50, 220, 6, "#f7d6ee", INK, 4) + poly([(355, 385), (385, 320), (415, 385)], LILAC, INK, 4) +
               poly([(505, 385), (535, 320), (565, 385)], LILAC, INK, 4) + rect(440, 520, 40, 80, 20, LILAC_D, INK, 4),
               None, 'opacity="0.75"'))
    # a rainbow over the far hills, a tree on the left, a path winding up to the castle
    o.append(rainbow_arcs(480, 600, 150, 14, extra='stroke-opacity="0.45"'))
    o.append(meadow(600))
    o.append(path("M470 600 Q430 660 470 720 Q520 790 430 880 Q380 940 420 1096 L520 1096 Q480 940 530 880 Q610 790 540 720 "
                  "Q500 660 490 600 Z", "#ffe9c7", None) +
             path("M470 600 Q430 660 470 720 Q520 790 430 880 Q380 940 420 1096", "none", lit("#f0d9b5", 0.2), 4))
    o.append(contact_shadow(70, 660, 70, 10, 0.35) + rect(52, 470, 30, 190, 12, WOOD_D, INK, 5) +
             circle(30, 440, 60, GREEN, INK, 5) + circle(100, 410, 58, GREEN, INK, 5) + circle(60, 370, 56, GREEN, INK, 5) +
             circle(40, 420, 8, ROSE, INK, 2) + circle(96, 388, 8, ROSE, INK, 2) + circle(76, 440, 8, ROSE, INK, 2))
    for (cx, r) in ((240, 40), (600, 46)):   # bushes along the hill
        o.append(circle(cx - r * 0.6, 650, r * 0.7, MINT_D, INK, 4) + circle(cx + r * 0.6, 652, r * 0.65, MINT_D, INK, 4) +
                 circle(cx, 634, r * 0.8, MINT_D, INK, 4) + flower(cx + 8, 630, 8, WHITE, SUN, INK, 2))
    for (x, y, c) in ((60, 760, PINK), (150, 820, SUN), (560, 790, LILAC), (470, 880, PINK), (250, 900, SKY),
                      (600, 940, SUN), (40, 980, LILAC), (380, 1000, PINK)):
        o.append(line(x, y + 14, x, y + 50, GREEN_D, 5) + flower(x, y, 20, c, SUN, INK, 3))
    for (x, y, c) in ((300, 480, PINK), (250, 560, LILAC)):   # butterflies
        o.append(ellipse(x - 9, y, 9, 12, c, INK, 2.5, 'transform="rotate(-20 %d %d)"' % (x - 9, y)) +
                 ellipse(x + 9, y, 9, 12, c, INK, 2.5, 'transform="rotate(20 %d %d)"' % (x + 9, y)) + line(x, y - 8, x, y + 10, INK, 3))
    o.append(dots(1, 30, WHITE, 0.6, 8, (0, 0, W, 560)))
    add("sh_bg.jpg", canvas(backdrop("".join(o), 1)))
    girl_layers("sh", {"sh_girl.png": girl.body(), "sh_eyes_open.png": girl.eyes(True),
                       "sh_eyes_close.png": girl.eyes(False), "sh_hairs.png": girl.hair(True),
                       "sh_lips.png": girl.lips(), "sh_arms.png": girl.arms(), "sh_dress.png": girl.dress()})
    words = [("My", 1010, 66, SUN), ("Fairy", 935, 118, PINK), ("Day", 845, 104, LILAC)]
    for i, (w_, y, size, colour) in enumerate(words):
        body_ = text(320, Y(y) + size * 0.35, w_, size, colour, INK, size / 9.0)
        body_ += sparkle(320 + len(w_) * size * 0.3, Y(y) - size * 0.35, size * 0.18, WHITE)
        if i == 1:
            body_ += star(320 - size * 1.55, Y(y) - size * 0.2, 22, SUN, INK, 4)
        add("sh_name_%d.png" % (i + 1), canvas(body_))
    add_button("sh_btn_play.png", doc(190, 190, round_button(190, 190, PINK_D, icon_play(100, 95, 56)) +
                                      "".join(star(95 + 78 * __import__("math").cos(a / 3.0 * 6.283),
                                                   95 + 78 * __import__("math").sin(a / 3.0 * 6.283), 9, SUN, INK, 2)
                                              for a in range(3))))
    add_button("sh_more_games.png", doc(130, 130, round_button(130, 130, LILAC_D, "") +
                                        "".join(rect(34 + (i % 2) * 34, 34 + (i // 2) * 34, 28, 28, 7, c, INK, 4)
                                                for i, c in enumerate((PINK, SUN, MINT, SKY)))))
    add_button("sh_btn_rate.png", doc(130, 130, round_button(130, 130, ROSE, star(65, 66, 38, SUN, INK, 5))))

    def speaker(muted):
        o = poly([(38, 48), (54, 48), (74, 30), (74, 90), (54, 72), (38, 72)], WHITE, INK, 5)
        if muted:
            o += path("M84 44 L104 76 M104 44 L84 76", "none", INK, 10) + path("M84 44 L104 76 M104 44 L84 76", "none", RED, 5)
        else:
            o += path("M84 44 Q96 60 84 76 M92 34 Q112 60 92 86", "none", INK, 9) + \
                path("M84 44 Q96 60 84 76 M92 34 Q112 60 92 86", "none", WHITE, 4)
        return doc(120, 120, round_button(120, 120, SKY_D, o))
    add("sh_btn_sound.png", speaker(False))
    add("sh_btn_mute.png", speaker(True))


def daily_bonus():
    o = [ribbon(320, Y(880), 360, "Daily Bonus", ROSE, 48), text(320, Y(812), "A present every day!", 30, LILAC_D, INK, 1.5)]
    add("sdb_name.png", canvas("".join(o)))
    import math
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11)
        rays.append(poly([(280, 280), (280 + 280 * math.cos(a0), 280 + 280 * math.sin(a0)),
                          (280 + 280 * math.cos(a1), 280 + 280 * math.sin(a1))], SUN, None, 0, 'fill-opacity="0.35"'))
    add("sdb_spin.png", doc(560, 560, "".join(rays) + circle(280, 280, 215, "none", WHITE, 10, 'stroke-opacity="0.6"')))
    days = [(320, 688), (480, 668), (480, 548), (440, 448), (305, 428), (180, 428), (180, 548)]
    rewards = [100, 150, 200, 250, 300, 400, 450]
    # the gift's disc is kept small enough that the day discs round it never touch it
    o = [circle(320, Y(548), 64, PINK, INK, 6), circle(320, Y(548), 52, CREAM, INK, 3)]
    # a gift box in the middle
    o.append(rect(282, Y(548) - 14, 76, 56, 8, LILAC, INK, 5) + rect(276, Y(548) - 34, 88, 26, 8, LILAC_D, INK, 5) +
             rect(312, Y(548) - 34, 16, 76, 0, SUN, INK, 3) +
             path("M320 %s C296 %s 290 %s 320 %s C350 %s 344 %s 320 %s Z" % (
                 f(Y(548) - 34), f(Y(548) - 60), f(Y(548) - 30), f(Y(548) - 34), f(Y(548) - 30), f(Y(548) - 60),
                 f(Y(548) - 34)), SUN, INK, 4))
    # Each day's disc as large as the ring allows (days 3 and 4 are 108 points apart), its words big
    # enough to read on a phone: 24 and 30 points, 13.5 and 17 CSS pixels on a 360-pixel screen.
    for d, ((x, y), r) in enumerate(zip(days, rewards)):
        col = (PINK, SUN, MINT, SKY, LILAC, ROSE, SUN_D)[d]
        o.append(circle(x, Y(y), 53, col, INK, 5) + circle(x, Y(y), 46, CREAM, None))
        o.append(text(x, Y(y) - 11, "Day %d" % (d + 1), 24, INK, None))
        o.append(coin(x - 27, Y(y) + 14, 9, 2.5) + text(x + 9, Y(y) + 25, str(r), 30, SUN_D, INK, 1.6))
    add("sdb_circle.png", canvas("".join(o)))
    # A claimed day: a green ring round its disc and a small tick on its upper right rim, so what was won
    # stays readable. The picture is centred on the day's disc like the disc itself.
    t = 64
    o = [circle(t, t, 57, "none", GREEN_D, 6, 'stroke-opacity="0.85"'),
         circle(t + 40, t - 40, 19, GREEN, INK, 4) + icon_tick(t + 40, t - 39, 13)]
    add("sdb_tick.png", doc(2 * t, 2 * t, "".join(o)))


SLOT_CELL = 92
NUMBER_DISC = 80


def age():
    o = [sky("#e6d9ff", "#ffe6f3", "agesky")]
    o.append(dots(7, 40, WHITE, 0.7, 10))
    for (x, y, r, c) in ((80, 120, 40, PINK), (560, 90, 30, SKY), (600, 420, 24, SUN), (40, 520, 30, MINT),
                         (520, 1040, 44, LILAC), (110, 1000, 34, SUN)):
        o.append(circle(x, y, r, c, None, 0, 'fill-opacity="0.45"'))
    # balloons floating up either side and a garland of stars across the top
    for (x, y, c) in ((50, 300, PINK), (100, 360, SUN), (590, 330, MINT), (545, 250, SKY)):
        o.append(path("M%d %d Q%d %d %d %d" % (x, y + 44, x - 10, y + 110, x + 6, y + 170), "none", INK, 2) + balloon(x, y, c))
    o.append(path("M-10 16 Q320 96 650 16", "none", "#b59ce8", 3))
    for k in range(11):
        x = 20 + k * 60
        o.append(star(x, 16 + 80 * (1 - ((x - 320) / 330.0) ** 2) * 0.75 + 8, 11, (SUN, PINK, MINT, SKY)[k % 4], INK, 2.5))
    o.append(meadow(960, "#c9b3f5", "#b59ce8"))
    o.append(cloud(90, 1030, 0.8) + cloud(560, 1050, 0.9))
    # a little pile of presents on the hill
    for (x, foot, w, h, c, rib) in ((40, 1010, 70, 56, PINK, SUN), (104, 1016, 56, 44, SKY, ROSE), (70, 958, 50, 40, SUN, LILAC_D)):
        o.append(contact_shadow(x + w / 2, foot, w * 0.6, 6, 0.3) + rect(x, foot - h, w, h, 8, c, INK, 4) +
                 rect(x + w / 2 - 6, foot - h, 12, h, 0, rib, INK, 2.5) + rect(x - 4, foot - h - 12, w + 8, 14, 6, darker(c, 0.92), INK, 3) +
                 path("M%s %s q-16 -18 -2 -20 q10 0 2 20 q8 -20 18 -20 q14 2 -2 20 Z" % (f(x + w / 2), f(foot - h - 12)), rib, INK, 2.5))
    add("sa_bg.jpg", canvas(backdrop("".join(o), 2)))
    o = [text(320, Y(1010), "How old are you?", 48, PINK),
         panel(322, Y(835), 286, 650, CREAM, LILAC, 36),
         rect(350, Y(931), 220, 116, 26, LILAC_D, INK, 6)]
    # the two slot cells the chosen numbers land in (centred on the slot points)
    for x in (410, 510):
        o.append(rect(x - SLOT_CELL / 2, Y(873) - SLOT_CELL / 2, SLOT_CELL, SLOT_CELL, 20, CREAM, INK, 4))
    add("sa_bar_menu.png", canvas("".join(o)))
    # The same disc is a key on the pad and the chosen number in a slot, so it is drawn small enough
    # (shadow included) to sit inside a slot cell; its picture stays 100 x 100, the key's touch area.
    d = NUMBER_DISC
    for n in range(1, 11):
        digit = str(n % 10)
        col = (PINK, SUN, MINT, SKY, LILAC)[(n - 1) % 5]
        disc = round_button(d, d, col, "") + text(d / 2.0, d / 2.0 + d * 0.19, digit, d * 0.56)
        add("sa_%d.png" % n, doc(100, 100, g(disc, "translate(%s %s)" % (f((100 - d) / 2.0), f((100 - d) / 2.0 - 2)))))
    add("sa_arrow.png", doc(140, 110, round_button(140, 110, GREEN, icon_arrow(72, 55, 38))))
    girl_layers("sa", {"sa_chr.png": girl.body() + girl.arms() + girl.dress(2), "sa_eyes_open.png": girl.eyes(True),
                       "sa_eyes_close.png": girl.eyes(False), "sa_hairs.png": girl.hair(True), "sa_lips.png": girl.lips()})


def level_card(n):
    w = 180
    col = (PINK, SUN, MINT, SKY, LILAC)[(n - 1) % 5]
    o = [rect(8, 12, w - 14, w - 14, 34, INK, None, 0, 'fill-opacity="0.25"'),
         rect(5, 5, w - 14, w - 14, 34, col, INK, 6), rect(18, 18, w - 40, w - 40, 24, CREAM, INK, 3)]
    c = 85
    if n == 1:   # collect things: a basket with a toothbrush and a gem
        o.append(rect(c - 18, c - 52, 14, 60, 6, SKY, INK, 4) + rect(c - 24, c - 62, 26, 14, 5, WHITE, INK, 3))
        o.append(poly([(c + 6, c - 30), (c + 30, c - 50), (c + 46, c - 26), (c + 24, c - 8)], LILAC, INK, 4))
        o.append(path("M%d %d L%d %d L%d %d L%d %d Z" % (c - 52, c - 6, c + 52, c - 6, c + 40, c + 44, c - 40, c + 44),
                      WOOD, INK, 5) + line(c - 46, c + 12, c + 46, c + 12, WOOD_D, 4))
    elif n == 2:  # wake up: the sun rising
        import math
        for i in range(8):
            a = math.radians(180 + i * 25.7)
            o.append(line(c + 50 * math.cos(a), c + 20 + 50 * math.sin(a), c + 70 * math.cos(a), c + 20 + 70 * math.sin(a),
                          SUN_D, 7))
        o.append(path("M%d %d A40 40 0 0 1 %d %d Z" % (c - 40, c + 20, c + 40, c + 20), SUN, INK, 5))
        o.append(rect(c - 60, c + 20, 120, 30, 12, MINT, INK, 5))
    elif n == 3:  # doctor: a bag with a cross
        o.append(rect(c - 50, c - 30, 100, 76, 16, WHITE, INK, 5) + path("M%d %d Q%d %d %d %d" % (
            c - 22, c - 30, c, c - 62, c + 22, c - 30), "none", INK, 7))
        o.append(rect(c - 9, c - 16, 18, 50, 3, RED, None) + rect(c - 25, c, 50, 18, 3, RED, None))
    elif n == 4:  # house
        o.append(poly([(c - 60, c - 4), (c, c - 56), (c + 60, c - 4)], ROSE, INK, 5))
        o.append(rect(c - 44, c - 6, 88, 62, 6, SUN, INK, 5) + rect(c - 12, c + 16, 24, 40, 10, WOOD, INK, 4))
    elif n == 5:  # sleeping: moon and stars
        o.append(path("M%d %d a44 44 0 1 0 40 56 a34 34 0 1 1 -40 -56 Z" % (c - 8, c - 50), SUN, INK, 5))
        o.append(star(c + 40, c - 30, 16, SUN, INK, 3) + star(c + 30, c + 30, 10, SUN, INK, 3))
    o.append(circle(w - 40, w - 40, 24, ROSE, INK, 5) + text(w - 40, w - 31, str(n), 28))
    # The card is drawn a little inside its picture (whose size is the touch area), so the cards beside
    # the girl's head on the selection screen keep clear of her hair and wings.
    return doc(w, w, g("".join(o), "translate(90 92) scale(0.9) translate(-88 -90)"))


def selection():
    o = [sky("#ffd9ec", "#d9f1ff", "selsky")]
    import math
    for i, c in enumerate((ROSE, SUN, MINT, SKY, LILAC)):
        r = 520 - i * 34
        o.append(path("M%d 700 A%d %d 0 0 1 %d 700" % (320 - r, r, r, 320 + r), "none", c, 34, 'stroke-opacity="0.55"'))
    o.append(cloud(110, 690, 1.1) + cloud(540, 690, 1.1))
    o.append(meadow(800))
    # little trees along the far edge of the meadow, bushes, a path, flowers and two butterflies
    for (x, r, c) in ((40, 40, GREEN), (150, 30, MINT_D), (500, 32, MINT_D), (600, 42, GREEN)):
        o.append(contact_shadow(x, 812, r, 6, 0.3) + rect(x - 6, 770, 12, 42, 5, WOOD_D, INK, 3) +
                 circle(x, 760 - r * 0.4, r, c, INK, 4) + circle(x - r * 0.3, 752 - r * 0.6, 6, ROSE, INK, 2))
    o.append(path("M260 1096 Q300 900 320 800 Q340 900 380 1096 Z", "#ffe9c7", None) +
             path("M260 1096 Q300 900 320 800", "none", lit("#f0d9b5", 0.2), 4))
    o.append(tufts(33, 30, (0, 860, W, 220), MINT_D, 0.55))
    for (x, y, c) in ((60, 900, PINK), (580, 880, SUN), (140, 1020, LILAC), (520, 1010, SKY), (210, 930, ROSE), (440, 940, LILAC)):
        o.append(line(x, y + 16, x, y + 46, GREEN_D, 4) + flower(x, y, 22, c, SUN, INK, 3))
    for (x, y, c) in ((200, 760, PINK), (450, 820, SUN)):
        o.append(ellipse(x - 8, y, 8, 11, c, INK, 2.5, 'transform="rotate(-20 %d %d)"' % (x - 8, y)) +
                 ellipse(x + 8, y, 8, 11, c, INK, 2.5, 'transform="rotate(20 %d %d)"' % (x + 8, y)) + line(x, y - 7, x, y + 9, INK, 3))
    o.append(dots(3, 24, WHITE, 0.7, 8, (0, 0, W, 680)))
    add("ss_bg.jpg", canvas(backdrop("".join(o), 3)))
    for n, card in enumerate(levels.cards(), 1):
        add(card, level_card(n))
    girl_layers("ss", {"ss_chr.png": girl.body(), "ss_eyes_open.png": girl.eyes(True),
                       "ss_eyes_close.png": girl.eyes(False), "ss_hairs.png": girl.hair(True),
                       "ss_lips.png": girl.lips(), "ss_arms.png": girl.arms(), "ss_dress.png": girl.dress(1),
                       "ss_wings.png": girl.wings(2), "ss_wings1.png": girl.wings(2, flap=True)})


def castle():
    """The fairy's castle (drawn at 1 : 0.6 on the loading screen): three towers with flags, lit windows,
    a heart over the gate and a path down from it."""
    wall, roof = "#f7e3f8", PINK
    o = [contact_shadow(320, 892, 120, 8, 0.25),
         rect(250, 700, 140, 190, 6, wall, INK, 3), rect(220, 660, 44, 230, 6, wall, INK, 3),
         rect(376, 660, 44, 230, 6, wall, INK, 3)]
    for x in range(254, 390, 22):   # battlements
        o.append(rect(x, 688, 14, 14, 2, wall, INK, 2.5))
    o += [poly([(210, 664), (242, 590), (274, 664)], LILAC, INK, 3), poly([(366, 664), (398, 590), (430, 664)], LILAC, INK, 3),
          poly([(262, 704), (320, 616), (378, 704)], roof, INK, 3)]
    for x, y in ((242, 590), (398, 590), (320, 616)):
        o.append(line(x, y, x, y - 26, INK, 2.5) + poly([(x, y - 26), (x + 22, y - 19), (x, y - 12)], ROSE, INK, 1.5))
    for x, y in ((236, 700), (392, 700), (236, 770), (392, 770), (272, 740), (356, 740)):
        o.append(rect(x, y, 14, 22, 7, lit(SUN, 0.2), INK, 2))
    o += [rect(296, 806, 48, 84, 24, LILAC_D, INK, 3), line(320, 812, 320, 888, INK, 2),
          heart(320, 770, 12, ROSE, INK, 2.5), circle(320, 664, 10, SUN, INK, 2.5),
          path("M300 890 Q290 930 250 960 L390 960 Q350 930 340 890 Z", "#f6d9a8", INK, 2.5)]
    return "".join(o)


def loading():
    o = [sky("#ffc9e3", "#c9b8ff", "loadsky"), dots(11, 50, WHITE, 0.8, 9)]
    # the fairy's castle far away on its hills, where the level is being made ready
    o.append(path("M0 900 Q160 820 330 880 T640 860 L640 1096 L0 1096 Z", "#b9a6f0", None))
    # a rainbow over the far hills, behind the castle
    o.append(rainbow_arcs(440, 900, 210, 16, extra='stroke-opacity="0.55"'))
    o.append(g(castle(), "translate(308 366) scale(0.6)"))
    o.append(path("M0 960 Q200 900 380 950 T640 930 L640 1096 L0 1096 Z", "#a48fe6", None))
    o.append(cloud(120, 980, 1.2) + cloud(520, 1010, 1.0) + cloud(320, 1060, 0.8))
    o.append(path("M%d %d a60 60 0 1 0 56 80 a48 48 0 1 1 -56 -80 Z" % (470, 120), SUN, INK, 5))
    # the little fairy flies down from the moon with a trail of stars, to fill the bar
    trail = "M420 170 Q300 260 180 250 Q110 246 90 330"
    o.append(path(trail, "none", WHITE, 6, 'stroke-dasharray="2 14" stroke-opacity="0.9"'))
    for (x, y, r) in ((360, 212, 10), (270, 250, 8), (180, 250, 9), (110, 290, 7)):
        o.append(star(x, y, r, SUN, INK, 2))
    # she sits on the moon's lower horn, her wand held out to the trail
    o.append(g(fairy_friend(seated=True), "translate(395 77) scale(0.42)"))
    add("sl_bg.jpg", canvas(backdrop("".join(o), 4)))
    add("sl_bar_bg.png", doc(520, 220, rect(6, 6, 508, 208, 100, "#8c6bb8", INK, 6, 'fill-opacity="0.75"')))
    stripes = "".join(path("M%d 0 L%d 0 L%d 200 L%d 200 Z" % (x, x + 30, x - 40, x - 70), "#ffc2da", None)
                      for x in range(0, 620, 60))
    add("sl_bar.png", doc(500, 200, '<defs><clipPath id="bar"><rect x="0" y="0" width="500" height="200" rx="96"/>'
                                    '</clipPath></defs><g clip-path="url(#bar)">' + rect(0, 0, 500, 200, 0, PINK_D, None) +
                          stripes + rect(0, 20, 500, 30, 0, WHITE, None, 0, 'fill-opacity="0.35"') + "</g>"))
    jar = (rect(6, 6, 528, 228, 110, "none", INK, 10) + rect(6, 6, 528, 228, 110, "none", WHITE, 4, 'stroke-opacity="0.8"') +
           path("M70 44 Q270 20 470 44", "none", WHITE, 10, 'stroke-opacity="0.7"') +
           path("M60 196 Q100 206 140 206", "none", WHITE, 6, 'stroke-opacity="0.5"') +
           "".join(star(x, y, 12, SUN, INK, 3) for x, y in ((40, 30), (505, 210))))
    add("sl_jar.png", doc(540, 240, jar))
    add("sl_loading_1.png", doc(400, 110, text(200, 74, "Loading...", 64, PINK)))


home()
daily_bonus()
age()
selection()
loading()
