"""Mini-games: toothpaste mixing ("stp_") and coin catching ("scc_", "shs_")."""
from svg import *
from registry import add
from art_common import coin

BOWL_W, BOWL_H = 300, 180


def liquid(colour, alpha=1.0):
    """What lies in the bowl, drawn where the bowl's inside is, in the bowl-sized picture."""
    return doc(BOWL_W, BOWL_H, ellipse(150, 62, 118, 28, colour, INK, 4, 'fill-opacity="%s"' % alpha) +
               shine(110, 56, 30, 6, 0, 0.5))


def kitchen_table(top):
    """The table the bowl stands on, its top at `top` in a bowl picture grown to 600 points wide: a cloth
    with a scalloped hem, a sugar jar and a saucer beside the bowl."""
    o = [rect(10, top - 10, 580, 40, 14, WOOD, INK, 5),
         path("M20 %s L580 %s L570 %s Q300 %s 30 %s Z" % (f(top + 20), f(top + 20), f(top + 96), f(top + 112), f(top + 96)),
              lighter(MINT, 0.45), INK, 4)]
    for k in range(12):
        o.append(circle(44 + k * 47, top + 98 + (8 if 3 < k < 8 else 0), 8, WHITE, INK, 2))
    for k in range(6):
        o.append(rect(46 + k * 92, top + 34, 46, 46, 6, lighter(MINT, 0.15), None, 0, 'fill-opacity="0.6"'))
    o.append(contact_shadow(300, top + 6, 160, 14, 0.45))
    o.append(contact_shadow(520, top + 4, 34, 6, 0.4) + rect(492, top - 62, 56, 62, 14, "#fff6e0", INK, 4) +
             rect(488, top - 74, 64, 16, 6, ROSE, INK, 3) + rect(498, top - 36, 44, 30, 10, WHITE, None, 0, 'fill-opacity="0.9"'))
    o.append(contact_shadow(80, top + 2, 46, 6, 0.4) + ellipse(80, top - 8, 50, 10, lighter(LILAC, 0.3), INK, 3))
    return "".join(o)


def toothpaste_game():
    # the bowl's pictures are grown about their centre (their place stays) to stand on the table, the
    # bowl drawn where it was, 150 and 110 points in
    add("stp_bowl_back.png", doc(600, 400, kitchen_table(278) + g(ellipse(150, 60, 140, 42, LILAC_D, INK, 6) +
                                                                  ellipse(150, 66, 124, 32, "#7f62c4", None),
                                                                  "translate(150 110)")))
    add("stp_bowl_front.png", doc(BOWL_W, BOWL_H, path("M10 60 Q150 112 290 60 Q280 170 150 172 Q20 170 10 60 Z", LILAC, INK, 6) +
                                  star(150, 128, 18, SUN, INK, 3) + shine(60, 110, 10, 24, 20, 0.4)))
    add("stp_oil_bowl.png", liquid(SUN))
    add("stp_fluid_bowl.png", liquid(WHITE, 0.95))
    add("stp_mixture_1.png", liquid(MINT))
    add("stp_bowl.png", doc(600, 410, kitchen_table(283) + g(
        ellipse(150, 62, 140, 42, LILAC_D, INK, 6) + path("M40 64 Q70 20 110 44 Q150 10 190 42 Q230 18 260 64 Z", MINT, INK, 5) +
        path("M10 60 Q150 112 290 60 Q280 170 150 172 Q20 170 10 60 Z", LILAC, INK, 6) +
        star(150, 128, 18, SUN, INK, 3) + sparkle(230, 30, 14, WHITE) + sparkle(80, 36, 10, WHITE), "translate(150 110)")))
    # the oil bottle leans right with its neck at the top-right corner (its anchor point)
    oil = g(rect(-30, -150, 60, 130, 20, "#fff3b0", INK, 6, 'fill-opacity="0.95"') + rect(-30, -110, 60, 90, 18, SUN, None) +
            rect(-12, -178, 24, 32, 6, "#fff3b0", INK, 5) + rect(-14, -190, 28, 14, 5, ROSE, INK, 4) +
            heart(0, -70, 14, WHITE, INK, 3) + shine(-16, -120, 5, 18, 0, 0.7), "translate(44 176) rotate(42)")
    add("stp_oil.png", doc(190, 190, oil))
    tube = g(path("M-22 -80 L22 -80 L22 50 A22 22 0 0 1 -22 50 Z", "#eef9ff", INK, 5, 'fill-opacity="0.9"') +
             path("M-20 -10 L20 -10 L20 50 A20 20 0 0 1 -20 50 Z", WHITE, None) + rect(-28, -90, 56, 14, 6, SKY, INK, 4) +
             shine(-10, -30, 4, 26, 0, 0.7), "translate(85 85) rotate(45)")
    add("stp_testTube.png", doc(170, 170, tube))
    add("stp_oil_falling.png", doc(30, 80, rect(9, 0, 12, 80, 6, SUN, INK, 3)))
    add("stp_faling.png", doc(30, 80, "".join(circle(15 + (i % 2) * 6 - 3, 6 + i * 10, 5, WHITE, GREY, 1.5) for i in range(8))))
    mint = (path("M45 80 Q10 60 20 20 Q50 24 46 78 Z", MINT, INK, 4) + path("M46 80 Q80 60 72 18 Q44 26 46 80 Z", MINT_D, INK, 4) +
            line(46, 78, 30, 30, INK, 2) + line(46, 78, 62, 30, INK, 2))
    add("stp_mint.png", grown(90, 90, 100, 100, mint, 1.12))
    clove = "".join(g(rect(-5, -6, 10, 40, 4, WOOD_D, INK, 3) + circle(0, -12, 9, "#a8643a", INK, 3) +
                      path("M-8 -16 L0 -26 L8 -16", "none", INK, 3), "translate(%d %d) rotate(%d)" % (x, y, a))
                    for x, y, a in ((26, 40, -20), (54, 44, 15), (40, 34, 0)))
    # the clove and the spoon in finger-sized boxes, drawn larger about the same centre
    add("stp_clove.png", grown(80, 80, 100, 100, clove, 1.25))
    add("stp_spoon.png", grown(80, 270, 100, 300, rect(32, 6, 16, 190, 8, WOOD, INK, 5) + ellipse(40, 222, 30, 40, WOOD, INK, 6) +
                             ellipse(40, 226, 18, 26, WOOD_D, None) + shine(36, 60, 3, 40, 0, 0.5), 1.1))


def coin_game():
    # three soft lanes with a dotted middle line and a landing pad where the pot stands; no text (the
    # title is a label on the cream plate)
    # a sky of its own, so nothing of the level below shows through the lanes
    from scenery import sky, dots, cloud, rainbow_arcs
    o = [sky("#e9ddff", "#fff4e6", "coinsky"), dots(21, 40, WHITE, 0.5, 5)]
    # a rainbow and the sun high up, clouds and far balloons drifting in the sky behind the lanes
    o.append(rainbow_arcs(320, 420, 260, 22, 20, 'stroke-opacity="0.8"'))
    o.append(circle(540, 130, 50, lit(SUN, 0.3), None, 0, 'fill-opacity="0.9"'))
    for (x, y, sc) in ((110, 260, 0.9), (470, 200, 1.1), (300, 520, 0.8), (560, 640, 0.9), (90, 760, 0.8)):
        o.append(cloud(x, y, sc, 0.9))
    for (x, y, c) in ((230, 360, ROSE), (430, 430, SKY), (150, 600, SUN)):
        o.append(path("M%d %d q-4 24 2 40" % (x, y + 26), "none", INK, 1.5) + ellipse(x, y, 20, 26, c, INK, 3, 'fill-opacity="0.8"') +
                 rect(x - 6, y + 64, 12, 9, 2, WOOD, INK, 2))
    for i, x in enumerate((120, 320, 520)):
        colour = (PINK, SUN, SKY)[i]
        o.append(rect(x - 88, 60, 176, 990, 44, lighter(colour, 0.35), WHITE, 6, 'fill-opacity="0.22"'))
        o.append(rect(x - 80, 70, 22, 970, 11, WHITE, None, 0, 'fill-opacity="0.35"'))
        o.append(rect(x - 74, 74, 148, 962, 36, "none", colour, 3, 'stroke-dasharray="10 12" stroke-opacity="0.9"'))
        o += [circle(x, Y(y), 5, WHITE, None, 0, 'fill-opacity="0.8"') for y in range(340, 820, 60)]
        o.append(ellipse(x, Y(150), 78, 20, colour, INK, 3, 'fill-opacity="0.7"'))
        o.append(path("M%d %s l-14 -18 l28 0 Z" % (x, f(Y(330))), WHITE, INK, 3, 'fill-opacity="0.9"'))
    # the title's plate, below the done button's place (520, 948)
    o.append(rect(150, Y(863), 340, 66, 33, CREAM, INK, 5) + rect(160, Y(855), 320, 14, 7, WHITE, None, 0, 'fill-opacity="0.7"'))
    o += [star(150, Y(830), 16, SUN, INK, 3), star(490, Y(830), 16, PINK, INK, 3)]
    add("scc_bg.png", doc(W, H, "".join(o)))
    o = [cloud(90, 40, 1.3), cloud(320, 30, 1.5), cloud(550, 40, 1.3),
         path("M0 %s Q160 %s 320 %s T640 %s L640 1096 L0 1096 Z" % (f(Y(110)), f(Y(140)), f(Y(110)), f(Y(120))), MINT, INK, 4)]
    # a meadow at the foot of the lanes: grass tufts, bushes and flowers
    for x in range(14, 640, 46):
        o.append(path("M%d %s l6 -18 l4 16 l6 -22 l4 24" % (x, f(Y(36))), "none", GREEN_D, 3))
    for x, c in ((120, GREEN), (520, GREEN)):
        o.append(circle(x - 22, Y(62), 20, c, INK, 3) + circle(x + 4, Y(72), 26, c, INK, 3) + circle(x + 30, Y(60), 18, c, INK, 3) +
                 circle(x - 6, Y(78), 4, ROSE, None) + circle(x + 18, Y(66), 4, ROSE, None))
    for x in (40, 230, 420, 610):
        o.append(flower(x, Y(70), 16, (PINK, SUN, LILAC, SKY)[(x // 190) % 4], SUN, INK, 3))
    for x, c in ((180, ROSE), (300, SUN), (360, LILAC), (470, SKY)):
        o.append(path("M%d %s q-2 14 0 24" % (x, f(Y(48))), "none", GREEN_D, 3) + flower(x, Y(48), 10, c, WHITE, INK, 2))
    add("scc_bg1.png", doc(W, H, "".join(o)))
    add("scc_coin.png", doc(80, 80, coin(40, 40, 34)))
    # the coin pot: a gold rim with a coin or two showing, handles, a heart and a band of stars
    add("scc_pot.png", doc(170, 140, ellipse(85, 40, 78, 22, "#6b4a5e", INK, 6) +
                           circle(66, 40, 16, SUN, INK, 3) + circle(102, 38, 15, SUN_D, INK, 3) +
                           path("M8 40 Q85 70 162 40 L148 118 Q85 140 22 118 Z", ROSE, INK, 6) +
                           path("M14 66 Q4 66 6 80 Q8 92 20 90", "none", INK, 5) +
                           path("M156 66 Q166 66 164 80 Q162 92 150 90", "none", INK, 5) +
                           ellipse(85, 40, 78, 22, "none", SUN_D, 7) + ellipse(85, 40, 78, 22, "none", INK, 2.5) +
                           path("M26 82 Q85 102 144 82", "none", SUN, 10) +
                           star(52, 90, 7, WHITE, None, 0) + star(118, 90, 7, WHITE, None, 0) +
                           heart(85, 106, 12, WHITE, INK, 3) + shine(40, 70, 8, 18, 10, 0.4)))
    # the frame lies over the bar (drawn above it), so its window is clear glass the bar shows through
    window = rect(16, 14, 358, 36, 18, "black")
    frame = ('<defs><mask id="window"><rect width="390" height="64" fill="white"/>%s</mask></defs>' % window +
             rect(4, 4, 382, 56, 28, CREAM, INK, 5, 'mask="url(#window)"'))
    add("shs_bar_bg.png", doc(390, 64, frame + rect(16, 14, 358, 36, 18, WHITE, INK, 3, 'fill-opacity="0.18"') +
                              rect(30, 18, 330, 7, 3, WHITE, None, 0, 'fill-opacity="0.55"')))
    add("shs_bar.png", doc(354, 34, rect(0, 0, 354, 34, 17, SUN, None) + rect(8, 5, 338, 9, 4, WHITE, None, 0, 'fill-opacity="0.5"')))


toothpaste_game()
coin_game()
