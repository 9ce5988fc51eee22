"""The little fairy friend, as the night screen and the loading screen draw her: the blond girl in her
mint dress with a star wand, in a 220 x 330 box, lit from the upper left."""
from svg import *
import girl

# her wing's outline from its root
WING = "M0 0 C40 -70 120 -60 110 -10 C100 20 40 20 0 0 Z"


def arm(x1, y1, x2, y2):
    return line(x1, y1, x2, y2, INK, 13) + line(x1, y1, x2, y2, SKIN, 7)


def fairy_friend(seated=False):
    """Her body and face. Seated, her legs hang over what she sits on, her wand points back along her
    trail and her wings are drawn behind her; standing, the night screen flaps its own wing pictures."""
    o = []
    if seated:
        wing = path(WING, lighter(SKY, 0.3), INK, 5, 'fill-opacity="0.9"')
        o += [g(wing, "translate(96 150) rotate(-150) scale(1 -1)"), g(wing, "translate(124 150) rotate(-30)"),
              rect(78, 256, 14, 54, 7, SKIN, INK, 4, 'transform="rotate(20 85 256)"'),
              rect(128, 256, 14, 54, 7, SKIN, INK, 4, 'transform="rotate(-10 135 256)"')]
    else:
        o += [rect(90, 284, 12, 38, 6, SKIN, INK, 4), rect(118, 284, 12, 38, 6, SKIN, INK, 4),
              ellipse(94, 322, 11, 6, PINK, INK, 3), ellipse(126, 322, 11, 6, PINK, INK, 3)]
    # the dress: a bodice, a skirt flaring to a scalloped hem, a sash with a heart and puffed sleeves
    skirt = "M74 158 Q110 170 146 158 L182 288 " + "".join(
        "Q%s 302 %s 288 " % (f(182 - k * 18 - 9), f(182 - k * 18 - 18)) for k in range(8)) + "Z"
    o += [path(skirt, MINT, INK, 5), path("M50 262 Q110 280 170 262", "none", WHITE, 4, 'stroke-dasharray="8 8"'),
          rect(80, 180, 60, 14, 7, PINK, INK, 3), heart(110, 187, 7, ROSE, INK, 2),
          path("M92 152 Q110 166 128 152", WHITE, INK, 3)]
    # one arm at her side, the other holding out the wand (back along her trail when she sits)
    if seated:
        arms, wand = arm(150, 184, 162, 230) + arm(70, 182, 40, 176), (40, 176, 10, 170)
    else:
        arms, wand = arm(70, 182, 56, 232) + arm(150, 184, 166, 196), (166, 196, 198, 150)
    o += [arms, line(*wand, INK, 6), star(wand[2], wand[3] - 3, 15, SUN, INK, 3),
          circle(74, 168, 14, MINT_D, INK, 4), circle(146, 168, 14, MINT_D, INK, 4)]
    # her head: blond hair with a bun, the girl's eyes, rosy cheeks and a smile
    o += [circle(110, 84, 52, SKIN, INK, 5),
          path("M58 80 Q60 20 110 24 Q160 20 162 80 Q140 50 110 56 Q80 50 58 80 Z", SUN, INK, 5), circle(110, 22, 18, SUN, INK, 5),
          g(girl.eyes(True), "translate(110 4) scale(0.42)"), path("M98 106 Q110 118 122 106", "none", INK, 4),
          ellipse(80, 100, 9, 6, BLUSH, None, 0, 'fill-opacity="0.7"'), ellipse(140, 100, 9, 6, BLUSH, None, 0, 'fill-opacity="0.7"')]
    return "".join(o)
