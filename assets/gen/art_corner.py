"""The grown-ups' corner ("gp_") and the goodnight screen ("gn_")."""
from svg import *
from registry import add, add_button
import girl
from scenery import sky, dots, window, backdrop
from art_common import panel, icon_tick, icon_cross


def canvas(body):
    return doc(W, H, body)


def padlock(cx, cy, s):
    """A small padlock: shackle, body with a light and a shadow tone, keyhole."""
    shackle = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
        f(cx - s * 0.42), f(cy), f(cx - s * 0.42), f(cy - s * 0.45), f(s * 0.42), f(s * 0.42),
        f(cx + s * 0.42), f(cy - s * 0.45), f(cx + s * 0.42), f(cy))
    return (path(shackle, "none", INK, s * 0.34) + path(shackle, "none", GREY, s * 0.18) +
            rect(cx - s * 0.72, cy - s * 0.1, s * 1.44, s * 1.1, s * 0.22, SUN, INK, 5) +
            rect(cx - s * 0.72, cy + s * 0.55, s * 1.44, s * 0.45, s * 0.22, SUN_D, None, 0, 'fill-opacity="0.8"') +
            shine(cx - s * 0.35, cy + s * 0.12, s * 0.22, s * 0.1, 0) +
            circle(cx, cy + s * 0.36, s * 0.14, INK, None) + rect(cx - s * 0.06, cy + s * 0.4, s * 0.12, s * 0.3, 3, INK, None))


def pill(w, h, fill, label, size):
    return doc(w, h, round_button(w, h, fill, "", label, size))


def corner():
    add_button("gp_btn_lock.png", doc(100, 100, round_button(100, 100, LILAC_D, padlock(50, 44, 34))))
    o = [sky("#f4ecff", "#fff4e6"), dots(31, 40, LILAC, 0.35, 7)]
    # a soft card behind each row: three volumes, then the day's play time
    for y in (880, 730, 580, 410):
        o.append(rect(24, Y(y + 92), W - 48, 142, 36, WHITE, LILAC, 4, 'fill-opacity="0.75"'))
    o.append(rect(24, Y(1084), W - 48, 104, 36, LILAC, INK, 4, 'fill-opacity="0.55"'))
    add("gp_bg.jpg", canvas(backdrop("".join(o), 10)))
    add_button("gp_btn_close.png", doc(100, 100, round_button(100, 100, ROSE, icon_cross(50, 50, 30))))
    add_button("gp_btn_minus.png", doc(96, 96, round_button(96, 96, SKY_D, rect(24, 40, 48, 16, 8, WHITE, INK, 4))))
    add_button("gp_btn_plus.png", doc(96, 96, round_button(96, 96, MINT_D, rect(24, 40, 48, 16, 8, WHITE, INK, 4) +
                                                           rect(40, 24, 16, 48, 8, WHITE, INK, 4) +
                                                           rect(42, 42, 12, 12, 0, WHITE, None))))
    add("gp_pip_on.png", doc(32, 60, rect(3, 3, 26, 54, 10, MINT, INK, 4) +
                             rect(3, 36, 26, 21, 10, MINT_D, None, 0, 'fill-opacity="0.7"') + shine(12, 16, 5, 8, 0)))
    add("gp_pip_off.png", doc(32, 60, rect(3, 3, 26, 54, 10, WHITE, GREY, 4, 'fill-opacity="0.8"')))
    add_button("gp_btn_again.png", pill(380, 110, PINK_D, "Start again", 44))
    card = panel(60, Y(800), 520, 480, CREAM, ROSE)
    card += text(320, Y(708), "Are you sure?", 50, ROSE, INK, 5)
    card += text(320, Y(630), "Levels, coins and dresses", 32, INK, None, 0)
    card += text(320, Y(588), "start over. Settings stay.", 32, INK, None, 0)
    add("gp_confirm.png", canvas(card))
    add_button("gp_btn_yes.png", doc(120, 120, round_button(120, 120, MINT_D, icon_tick(60, 58, 38))))
    add_button("gp_btn_no.png", doc(120, 120, round_button(120, 120, ROSE, icon_cross(60, 60, 34))))


def sleeping_girl():
    """Her head on the pillow and the rest of her under the quilt, in her pyjamas, eyes closed."""
    her = girl.body(top="pyjama", legs=False) + girl.eyes(False) + girl.lips() + girl.hair(True)
    o = [rect(70, Y(600), 250, 120, 56, WHITE, INK, 6) + path("M100 %s Q190 %s 290 %s" % (f(Y(510)), f(Y(530)), f(Y(510))),
                                                                "none", GREY, 4)]
    o.append(g(her, "translate(101 521) rotate(-74) scale(0.5)"))
    quilt = [path("M250 %s Q420 %s 600 %s L600 %s Q420 %s 250 %s Z" % (
        f(Y(620)), f(Y(680)), f(Y(610)), f(Y(420)), f(Y(400)), f(Y(430))), PINK, INK, 6)]
    for i in range(4):
        quilt.append(heart(310 + i * 80, Y(540) + (i % 2) * 30, 14, WHITE, INK, 3))
    quilt.append(path("M250 %s Q420 %s 600 %s L600 %s Q420 %s 250 %s Z" % (
        f(Y(470)), f(Y(450)), f(Y(460)), f(Y(420)), f(Y(400)), f(Y(430))), ROSE, None, 0, 'fill-opacity="0.45"'))
    quilt.append(path("M240 %s Q250 %s 270 %s" % (f(Y(640)), f(Y(560)), f(Y(440))), "none", CREAM, 22))
    quilt.append(path("M240 %s Q250 %s 270 %s" % (f(Y(640)), f(Y(560)), f(Y(440))), "none", INK, 3, 'stroke-dasharray="2 12"'))
    return "".join(o + quilt)


def goodnight():
    o = [sky(NIGHT, NIGHT_L, "night"), dots(77, 30, WHITE, 0.6, 6, (0, 0, W, 520))]
    o.append(window(60, 200, 230, 220, "#231d4a", NIGHT, True))
    o.append(rect(0, Y(360), W, 360, 0, "#8d6fb3", None) + rect(0, Y(372), W, 22, 0, WHITE, INK, 4))
    # the bed: headboard on the left, a soft mattress, one light and one shadow tone on the wood
    o.append(rect(40, Y(700), 60, 360, 24, WOOD, INK, 6) + rect(40, Y(440), 60, 100, 24, WOOD_D, None, 0, 'fill-opacity="0.6"'))
    o.append(rect(80, Y(450), 540, 120, 28, WOOD, INK, 6) + rect(80, Y(380), 540, 50, 20, WOOD_D, None, 0, 'fill-opacity="0.6"'))
    o.append(rect(90, Y(470), 520, 60, 24, "#f4e9ff", INK, 5))
    # a round rug, and her slippers waiting beside the bed
    o.append(ellipse(340, 930, 250, 70, LILAC, INK, 5) + ellipse(340, 930, 200, 50, "none", WHITE, 4, 'stroke-opacity="0.6"'))
    for x in (250, 330):
        o.append(ellipse(x, 900, 34, 18, PINK, INK, 5) + ellipse(x + 10, 896, 16, 9, PINK_D, None) + shine(x - 12, 892, 8, 4, 0))
    add("gn_bg.jpg", canvas(backdrop("".join(o), 11, wash=False)))
    add("gn_girl.png", canvas(sleeping_girl()))
    add("gn_z.png", doc(70, 70, text(35, 58, "Z", 64, "#f4e9ff", INK, 6)))
    card = panel(50, Y(760), 540, 430, CREAM, LILAC)
    card += text(320, Y(684), "For grown-ups", 44, LILAC_D, INK, 4)
    add("gn_panel.png", canvas(card))
    add_button("gn_btn_more.png", pill(420, 110, MINT_D, "Ten more minutes", 38))
    add_button("gn_btn_corner.png", pill(420, 110, LILAC_D, "Grown-ups' corner", 38))


corner()
goodnight()
