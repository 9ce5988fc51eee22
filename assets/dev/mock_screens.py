#!/usr/bin/env python3
"""Composes still 'screen mocks' from a built pack: each picture placed, centred, at its canvas point
(y up), to check sizes and placement by eye. Usage: mock_screens.py PACK_DIR OUT_DIR"""
import os
import shutil
import subprocess
import sys


def tool(name):
    # the distribution's ImageMagick, as the pack build uses, before anything else of that name on the PATH
    return "/usr/bin/" + name if os.path.exists("/usr/bin/" + name) else shutil.which(name) or name


CONVERT, MONTAGE, IDENTIFY = tool("convert"), tool("montage"), tool("identify")

C = (320, 548)
TRAY0 = [(120, 128), (260, 128), (400, 128), (520, 128)]
TRAY1 = [(545, 830), (545, 722), (542, 618), (540, 508), (540, 418)]
SLOTS = [(90, 858), (90, 748), (85, 638), (85, 528), (88, 403), (90, 288)]

SCREENS = {
    "home": [("sh_bg.jpg", C), ("sh_girl.png", C), ("sh_eyes_open.png", C), ("sh_hairs.png", C), ("sh_lips.png", C),
             ("sh_arms.png", C), ("sh_dress.png", C), ("sh_name_1.png", C), ("sh_name_2.png", C), ("sh_name_3.png", C),
             ("sh_btn_play.png", (420, 548)), ("sh_more_games.png", (550, 348), 0.85), ("sh_btn_rate.png", (550, 228), 0.85),
             ("sh_btn_sound.png", (550, 108), 0.8)],
    "home_exit": [("sh_bg.jpg", C), ("e_overlay_black.png", C, 1, 0.78), ("e_overlay.png", C), ("e_btn_yes.png", (260, 613)),
                  ("e_btn_no.png", (375, 613)), ("sh_moreGames1.png", (117, 555)), ("sh_moreGames2.png", (517, 555)),
                  ("sh_moreGames3.png", (117, 410)), ("sh_moreGames4.png", (517, 410))],
    "daily_bonus": [("sa_bg.jpg", C), ("sdb_name.png", C), ("sdb_spin.png", C), ("sdb_circle.png", C),
                    ("sdb_tick.png", (320, 688)), ("sdb_tick.png", (480, 668)), ("c_coin_menu.png", (320, 1008)),
                    ("c_btn_collect.png", (520, 148))],
    "age": [("sa_bg.jpg", C), ("sa_bar_menu.png", C), ("sa_chr.png", C), ("sa_eyes_open.png", C), ("sa_hairs.png", C),
            ("sa_lips.png", C)] + [("sa_%d.png" % (i + 1), (p[0] + 40, p[1] + 160)) for i, p in enumerate(
                [(355, 598), (495, 598), (355, 468), (495, 468), (355, 348), (495, 348), (355, 228), (495, 228), (355, 108), (495, 108)])] +
           [("sa_1.png", (410, 873)), ("sa_10.png", (510, 873)), ("sa_arrow.png", (500, 98))],
    "selection": [("ss_bg.jpg", C), ("ss_chr.png", C, 1, 1, [("ss_wings.png", C)]), ("ss_eyes_open.png", C), ("ss_hairs.png", C),
                  ("ss_lips.png", C), ("ss_arms.png", C), ("ss_dress.png", C)] +
                 [("ss_btn_%d.png" % (i + 1), p) for i, p in enumerate([(120, 968), (520, 968), (320, 768), (120, 548), (520, 548)])],
    "loading": [("sl_bg.jpg", C), ("sl_bar_bg.png", (320, 498)), ("sl_bar.png", (320, 498)), ("sl_jar.png", (320, 498)),
                ("sl_loading_1.png", (320, 798))],
    "collect": [("sct_bg.jpg", C), ("sct_bg_1.png", C), ("sct_bar.png", C), ("sct_btnItemsCollect_1.png", C),
                ("sct_btnItemsCollect_2.png", C)] + [("sct_btn_%d.png" % (i + 1), p) for i, p in enumerate(TRAY0)] +
               [("c_coin_menu.png", (320, 1028)), ("c_btn_next.png", (520, 1018))],
    "collect_grinder": [("sct_bg.jpg", C), ("sct_bg_1.png", C), ("soh_bpop.png", C, 1.3), ("sct_machine.png", (195, 498)),
                        ("sct_mesh_piece.png", (322, 460)), ("sct_bowl.png", (340, 398))] +
                       [("sct_stone_%d.png" % (i + 1), (x, 808)) for i, x in enumerate((150, 270, 390, 500))],
    "collect_brush": [("sct_bg.jpg", C), ("sct_bg_1.png", C), ("soh_bpop.png", C), ("sct_brush_2.png", C)] +
                     [("sct_brush_btn_%d.png" % (i + 1), (490, y)) for i, y in enumerate((748, 598, 448))],
    "wakeup": [("sw_bg.jpg", C), ("sw_bar.png", C), ("sw_chr.png", C), ("sw_arm.png", C), ("sw_eyes_open.png", C),
               ("sw_lips.png", C), ("sw_scatered_hairs.png", C)] + [("sw_tool_%d.png" % (i + 1), p) for i, p in enumerate(TRAY1)] +
              [("sw_bottle.png", (340, 798), 1, 1, None, -80)],
    "wakeup_hair": [("sw_bg.jpg", C), ("soh_bpop.png", C), ("sdt_chr_pop.png", C), ("sdt_scatered_hairs.png", C, 1, 0.5),
                    ("sdt_hairs_pop.png", (302, 728), 1, 0.5), ("sw_yellow_teeth.png", (290, 508)), ("sdt_comb.png", (170, 398)),
                    ("sw_brush.png", (200, 368))],
    "wakeup_bottles": [("sw_bg.jpg", C), ("soh_bpop.png", C), ("sw_bottles.png", C), ("sw_bottle.png", (320, 448)),
                       ("sw_bottle_1.png", (450, 748)), ("sw_bottle_2.png", (350, 528), 1, 1, None, -90), ("sw_drop_1.png", (320, 498))],
    "wakeup_bag": [("sw_bg.jpg", C), ("soh_bpop.png", C), ("sw_bag.png", C), ("sw_btn_1.png", (200, 718), 1, 0.3),
                   ("sw_btn_2.png", (440, 718)), ("sw_btn_3.png", (320, 628), 1, 0.3), ("sw_btn_1.png", (220, 418)),
                   ("sw_btn_3.png", (420, 418))],
    "wakeup_stick": [("sw_bg.jpg", C), ("soh_bpop.png", C), ("sw_stick.png", C), ("sss_stick_1.png", (420, 548)),
                     ("sss_stick_2.png", (420, 398)), ("sss_stick_3.png", (420, 248)), ("sss_stick_2.png", C)],
    "doctor": [("sdt_bg.jpg", C), ("sdt_bar.png", C), ("sdt_chr.png", C, 1, 1, [("sdt_wings_3.png", C)]), ("sdt_arms.png", C),
               ("sdt_eyes_open.png", C), ("sdt_lips.png", C), ("sdt_hairs.png", C), ("sdt_dress.png", C),
               ("sdt_dirt_1.png", (370, 738)), ("sdt_dirt_2.png", (375, 268)), ("sdt_froth_2.png", (375, 268), 1, 0.5),
               ("sdt_rope_1.png", (370, 548)), ("sdt_rope_2.png", (370, 548)), ("sdt_scissor_1.png", (335, 520))] +
              [("sdt_tool_%d.png" % (i + 1), SLOTS[i]) for i in range(4)] +
              [("sdt_btn_1.png", (88, 403)), ("sdt_btn_2.png", (90, 288)), ("c_coin_menu.png", (320, 68)),
               ("c_btn_next.png", (520, 78))],
    "doctor_dress": [("sdt_bg.jpg", C), ("sdt_bar.png", C), ("sdt_chr.png", C, 1, 1, [("sdt_wings_4.png", C)]),
                     ("sdt_arms.png", C), ("sdt_eyes_open.png", C), ("sdt_lips.png", C), ("sdt_hairs_1.png", C),
                     ("sdt_dress_5.png", C)] + [("sdt_btn_2_%d.png" % (i + 1), SLOTS[i]) for i in range(6)] +
                    [("c_coin_%d.png" % (k + 1), (SLOTS[k + 2][0] - 15, SLOTS[k + 2][1] + 40), 0.7) for k in range(4)],
    "doctor_buy": [("sdt_bg.jpg", C), ("c_coin_bg.png", C), ("c_coin_buy.png", (100 + 140, 58 + 403)),
                   ("c_coin_cancel.png", (260 + 140, 58 + 403))],
    "store": [("sdt_bg.jpg", C), ("c_store_bg.png", C), ("c_btn_store_1.png", (320, 568)), ("c_btn_store_3.png", (610, 748))],
    "open_house": [("soh_bg.jpg", C), ("soh_vass.png", (130, 198)), ("soh_window.png", (320, 748)), ("soh_lock.png", (300, 748)),
                   ("soh_chr.png", C), ("soh_eye_open.png", C), ("soh_lips_1.png", C)] +
                  [("soh_dirt_%d.png" % (i + 1), p) for i, p in enumerate([(180, 848), (460, 848), (220, 678)])] +
                  [("c_arrow.png", (210, 908)), ("c_arrow.png", (490, 908)), ("soh_cloth.png", (120, 648)), ("c_btn_next.png", (520, 78))],
    "open_house_vase": [("soh_bg.jpg", C), ("soh_bpop.png", C)] + [("soh_btn_%d.png" % (i + 1), (120 + 90 * i, 398)) for i in range(6)] +
                       [("soh_popUp_btn_%d.png" % (i + 1), (320, 708), 1, 0.5 if i > 2 else 1) for i in range(6)] +
                       [("soh_popUp_btn_6.png", (570, 398))],
    "open_house_lock": [("soh_bg.jpg", C), ("soh_bpop.png", C), ("soh_lock_pop.png", (320, 708)), ("soh_key_2.png", (405, 708))] +
                       [("soh_key_btn_%d.png" % (i + 1), (180 + 140 * i, 398)) for i in range(3)],
    "sleeping": [("sss_bg.jpg", C), ("sss_side_table.png", C), ("sss_pillow.png", C), ("sss_sleeping_chr.png", C),
                 ("sss_lamp.png", (120, 588)), ("sss_teeth.png", (170, 548)), ("sss_blanket.png", C),
                 ("sss_fairy.png", (120, 798), 1, 1, [("sss_wing_1.png", (120, 198))]),
                 ("sss_toffee.png", (220, 818)), ("sss_lamp_broken.png", (170, 128)), ("sss_lamp_broken.png", (220, 698), 1, 0.25)] +
                [("sss_toy_%d.png" % (i + 1), p) for i, p in enumerate([(560, 668), (560, 548), (480, 548)])] +
                [("sss_toy_%d.png" % (i + 1), p, 1, 0.4) for i, p in enumerate([(80, 938), (180, 948), (280, 958)])],
    "sleeping_lamp": [("sss_bg.jpg", C), ("soh_bpop.png", C)] + [("sss_lampBtn_%d.png" % (i + 1), (170 + 150 * i, 398)) for i in range(3)] +
                     [("sss_lamp_%d.png" % (i + 1), (320, 708), 1, 0.3 if i else 1) for i in range(3)],
    "sleeping_sticks": [("sss_bg.jpg", C), ("soh_bpop.png", C), ("sss_stick1.png", C), ("sss_stick_1.png", C)] +
                       [("sss_btn_%d.png" % (i + 1), (180 + 140 * i, 398)) for i in range(3)],
    "toothpaste": [("sct_bg.jpg", C), ("soh_bpop.png", C, 1.2), ("stp_bowl_back.png", (320, 368)), ("stp_oil_bowl.png", (320, 368)),
                   ("stp_bowl_front.png", (320, 368)), ("stp_mint.png", (520, 768)), ("stp_testTube.png", (490, 648)),
                   ("stp_clove.png", (170, 748)), ("stp_oil_falling.png", (295, 468)), ("c_coin_menu.png", (320, 1008)),
                   ("c_btn_next.png", (520, 968))],
    "coin_game": [("sct_bg.jpg", C), ("scc_bg.png", C), ("scc_pot.png", (320, 198)), ("scc_coin.png", (120, 700)),
                  ("scc_coin.png", (520, 400)), ("scc_bg1.png", C), ("shs_bar_bg.png", (320, 1018)), ("shs_bar.png", (320, 1018)),
                  ("c_btn_next.png", (520, 948))],
    "complete": [("sss_bg.jpg", C), ("c_complete.png", C), ("c_home.png", (220, 583)), ("c_rate_us.png", (100, 430)),
                 ("c_play_again.png", (460, 583)), ("c_next.png", (320, 430)), ("c_more_games.png", (547, 430))],
}


def size(pack, name):
    out = subprocess.run([IDENTIFY, "-format", "%w %h", os.path.join(pack, name) + "[0]"], capture_output=True, text=True).stdout
    w, h = out.split()
    return int(w), int(h)


def layer_args(pack, item, origin=(0, 0), parent_h=1096):
    name, pos = item[0], item[1]
    scale = item[2] if len(item) > 2 else 1
    alpha = item[3] if len(item) > 3 else 1
    children = item[4] if len(item) > 4 and item[4] else []
    rot = item[5] if len(item) > 5 else 0
    w, h = size(pack, name)
    args = []
    # children drawn behind (wings) are given first, in the parent's frame
    for c in children:
        args += layer_args(pack, c, (origin[0] + pos[0] - w / 2.0, origin[1] + pos[1] - h / 2.0), parent_h)
    sw, sh = w * scale, h * scale
    cx, cy = origin[0] + pos[0], origin[1] + pos[1]
    x, y = cx - sw / 2.0, 1096 - cy - sh / 2.0
    if rot:
        # rotated pictures are composed one at a time by main()
        return ["__rot__", name, rot, cx, cy]
    args += ["(", os.path.join(pack, name), "-resize", "%dx%d!" % (max(1, sw), max(1, sh))]
    if alpha != 1:
        args += ["-alpha", "on", "-channel", "A", "-evaluate", "multiply", str(alpha), "+channel"]
    args += [")"]
    args += ["-geometry", "%+d%+d" % (round(x), round(y)), "-composite"]
    return args


def main():
    pack, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for screen, items in SCREENS.items():
        cmd = [CONVERT, "-size", "640x1096", "xc:#000000"]
        for it in items:
            a = layer_args(pack, it)
            if a and a[0] == "__rot__":
                _, name, rot, cx, cy = a
                # positive engine rotation turns clockwise, as ImageMagick's -rotate does
                tmp = os.path.join(out, "_rot.png")
                subprocess.run([CONVERT, os.path.join(pack, name), "-background", "none", "-rotate", str(rot), tmp], check=True)
                w, h = size(out, "_rot.png")
                cmd += [tmp, "-geometry", "%+d%+d" % (round(cx - w / 2.0), round(1096 - cy - h / 2.0)), "-composite"]
                subprocess.run(cmd + [os.path.join(out, screen + ".png")], check=True)
                cmd = [CONVERT, os.path.join(out, screen + ".png")]
            else:
                cmd += a
        subprocess.run(cmd + [os.path.join(out, screen + ".png")], check=True)
    files = [os.path.join(out, s + ".png") for s in SCREENS]
    subprocess.run([MONTAGE, "-background", "#333333", "-fill", "white", "-font", "DejaVu-Sans", "-label", "%t",
                    "-pointsize", "16",
                    "-geometry", "320x548+6+6", "-tile", "7x"] + files + [os.path.join(out, "all_screens.png")], check=True)


if __name__ == "__main__":
    main()
