#!/usr/bin/env python3
"""Writes docs/screenshots/footspa-steps-injury.txt, the desktop input steps
that play injury care to its end by finger from the hub's tap on it, and
docs/screenshots/footspa-injury-play.txt, which plays them from start-up and
takes the screenshots (a longer road includes the steps the same way).

The road: main menu -> chooser -> foot-spa hub -> injury care; the soap over
every foam spot, the shower over every spot, the towel over every drop; the
remover and the nail file over the five nails on tray page 2; the pink and
the green mask through the check points on page 3; the closing burst; the
pulsing next button on to leg decoration. Every move is one frame. The
points come from injury care's own tables (footspa/InjuryViewData.*), read
from the sources, and are turned into window points through the banner
squash every scene gets from the main menu on (y = 46.08 + 0.91 y).

Usage: scripts/make_footspa_injury_play.py [--out-dir DIR]
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME = 1 / 60
# When the play script taps injury care on the hub: the steps' time 0.
LEVEL_TAP = 12.5


def source(name):
    with open(os.path.join(ROOT, "footspa", name), encoding="utf-8") as f:
        return f.read()


def point_table(text, name):
    m = re.search(r"const vx::Vec2 %s\[[^\]]*\] = \{(.*?)\};" % name, text, re.S)
    return [(float(x), float(y)) for x, y in re.findall(r"\{\s*([-\d.]+)\s*,\s*([-\d.]+)\s*\}", m.group(1))]


def float_table(text, name):
    m = re.search(r"const float %s\[[^\]]*\] = \{(.*?)\};" % name, text, re.S)
    return [float(v.rstrip("f")) for v in re.findall(r"[-\d.]+f?", m.group(1))]


def point(text, name):
    m = re.search(r"const vx::Vec2 %s\(([-\d.]+), ([-\d.]+)\);" % name, text)
    return float(m.group(1)), float(m.group(2))


def number(text, name):
    return float(re.search(r"constexpr float %s = ([-\d.]+)f?;" % name, text).group(1))


def tray_place(text, picture):
    m = re.search(r'\{"%s", \d, \{([-\d.]+), ([-\d.]+)\}' % re.escape(picture), text)
    return float(m.group(1)), float(m.group(2))


class Script:
    """Steps (input, times from the hub's tap) and the play script's own lines
    (comments, screenshots, at absolute times)."""

    def __init__(self):
        self.lines = []
        self.steps = []
        self.t = 0.0

    def comment(self, text):
        self.steps.append("# " + text)

    def step(self, t, what):
        self.steps.append(("%.4f" % (t - LEVEL_TAP)).rstrip("0").rstrip(".") + " " + what)

    def at(self, t):
        self.t = max(self.t, t)

    def wait(self, seconds):
        self.t += seconds

    @staticmethod
    def shown(p):
        return p[0], 46.08 + 0.91 * p[1]

    def cmd(self, what, p=None):
        where = "" if p is None else " %.1f %.1f" % self.shown(p)
        # A hair past the frame's start, so each command lands in its own frame.
        self.step(round(self.t + 0.004, 4), what + where)

    def tap(self, p, then=0.0):
        self.cmd("tap", p)
        self.wait(FRAME + then)

    def down(self, p):
        self.cmd("down", p)
        self.wait(FRAME)

    def move(self, p):
        self.cmd("move", p)
        self.wait(FRAME)

    def up(self, p):
        self.cmd("up", p)
        self.wait(FRAME)

    def screenshot(self, name):
        self.lines.append("%.4f screenshot %s" % (self.t + 0.004, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-dir", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()

    data, header = source("InjuryViewData.cpp"), source("InjuryViewData.h")
    foam = list(zip(float_table(data, "kFoamX"), float_table(data, "kFoamY")))
    drops = point_table(data, "kDropPoints")
    nails_a, nails_b = point_table(data, "kNailRowA"), point_table(data, "kNailRowB")
    checks = point_table(data, "kCheckPointTable")
    soap_dot, spray_area = point(header, "kSoapInHand"), point(header, "kSprayAreaFromFinger")
    towel_area, remover_dot = point(header, "kTowelAreaFromFinger"), point(header, "kRemoverDot")
    file_tip, eraser = point(header, "kFileTipFromFinger"), point(header, "kEraserFromStroke")
    spray_line = number(header, "kSprayAreaLine")
    right_arrow = point(header, "kRightArrowPosition")

    def minus(p, q):
        return p[0] - q[0], p[1] - q[1]

    s = Script()
    s.lines += [
        "# Injury care by finger (run from docs/screenshots: velmora --headless --seed 1 --script",
        "# footspa-injury-play.txt): the chooser, the foot-spa hub, then footspa-steps-injury.txt.",
        "# Made by scripts/make_footspa_injury_play.py. Screenshots: footspa-injury-soap.png,",
        "# footspa-injury-mask.png, footspa-injury-complete.png, footspa-injury-next.png.",
        "0 include footspa-opening.txt",
        "%g include footspa-steps-injury.txt" % LEVEL_TAP,
    ]
    s.steps += [
        "# Injury care to its end by finger, from the foot-spa hub's tap on it (time 0) to the next",
        "# button's tap on to leg decoration. Made by scripts/make_footspa_injury_play.py from injury",
        "# care's tables; points are where things show in the squashed scene (y = 46.08 + 0.91 * the",
        "# scene's own y).",
    ]
    s.step(LEVEL_TAP, "tap 394 681")
    s.at(15)

    s.comment("page 0: the soap over every spot (51 moves fill one), the dirt fades")
    s.down(tray_place(data, "Injury_Soap.png"))
    for k, spot in enumerate(foam):
        for i in range(51):
            s.move(minus((spot[0] + i % 2, spot[1]), soap_dot))
        if k == 6:
            s.screenshot("footspa-injury-soap.png")
    s.up(minus(foam[-1], soap_dot))
    s.wait(1.2)

    s.comment("the shower over every spot; the spray area stays put with the finger at or below its line")
    s.down(tray_place(data, "Injury_Shower_Kept copy.png"))
    for spot in foam:
        area = (spot[0], max(spot[1], spray_line + 2))
        for i in range(51):
            s.move(minus((area[0] + i % 2, area[1]), spray_area))
    s.up(minus(foam[-1], spray_area))
    s.wait(1.0)

    s.comment("the towel over every drop, three passes (a drop resting at scale 0 meets nothing)")
    s.down(tray_place(data, "Injury_towel.png"))
    for _ in range(3):
        for drop in drops:
            s.move(minus(drop, towel_area))
    s.up(minus(drops[-1], towel_area))
    s.wait(0.5)

    s.comment("page 2: the remover (42 moves a nail) and the nail file (42 a tip)")
    s.tap(right_arrow, 0.7)
    s.down(tray_place(data, "Injury_Remover_Kept.png"))
    for nail in nails_a:
        for i in range(42):
            s.move(minus((nail[0] + i % 2, nail[1]), remover_dot))
    s.up(minus(nails_a[-1], remover_dot))
    s.wait(0.3)
    s.down(tray_place(data, "Injury_File_Kept.png"))
    for nail in nails_b:
        for i in range(42):
            s.move(minus((nail[0] + i % 2, nail[1]), file_tip))
    s.up(minus(nails_b[-1], file_tip))
    s.wait(0.5)

    s.comment("page 3: each mask through the check points; a move's last stamp lies by the point before")
    s.tap(right_arrow, 0.7)
    for pot, name in (("Injury_Scrub_1_Kept.png", "pink"), ("Injury_Scrub_2_Kept.png", "green")):
        s.comment("the %s mask, then its fade" % name)
        s.down(tray_place(data, pot))
        for k, check in enumerate(checks + [checks[0]]):
            s.move(minus(check, eraser))
            if name == "pink" and k == 36:
                s.screenshot("footspa-injury-mask.png")
        s.up(minus(checks[0], eraser))
        s.wait(1.5)
    s.t -= 0.9
    s.screenshot("footspa-injury-complete.png")
    s.wait(1.0)

    s.comment("the pulsing next button, on to leg decoration")
    s.step(round(s.t, 4), "tap 730 921")
    s.wait(2.0)
    s.screenshot("footspa-injury-next.png")

    for name, lines in (("footspa-steps-injury.txt", s.steps), ("footspa-injury-play.txt", s.lines)):
        with open(os.path.join(args.out_dir, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
