#!/usr/bin/env python3
"""Writes the costume sheets (hair styles, dresses, hats) and their goods icons
from art/hero.art, so every costume has a frame for every frame of the hero:
each facing, the breathing idle, the walk cycle and the hands-up pose.

A costume frame is drawn over the hero's own frame (same pivot, a margin of 3
pixels each side and 6 on top for what sticks out): a dress restyles the
hero's cloth and trouser pixels, a hair style his hair pixels plus its own
locks, a hat sits on his head. Costume pixels keep the costume palette
entries (cloth slots), so the game recolours them with the goods' palettes.

Run from the repo root after changing art/hero.art or a style below:
    python3 tools/costume_art.py
then rebuild the colouring tables (assets/goods/README.md).
"""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
W, H = 18, 24          # hero frame
MX, MY = 3, 6          # margin of a costume frame
OW, OH = W + 2 * MX, H + MY

HAIR = set("ihHI")
CLOTH = "ucCU"         # slot 0, light to dark
TROUSERS = "vtTV"      # slot 1
SKIN = set("zsSZpPqQ")


def read_hero():
    frames, name, rows = [], None, []
    for line in open(os.path.join(ROOT, "art", "hero.art")):
        s = line.strip()
        if s.startswith("frame "):
            if name:
                frames.append((name, rows))
            name, rows = s.split()[1], []
        elif name and s and not s.startswith("#") and len(s) == W:
            rows.append(s)
    frames.append((name, rows))
    assert all(len(r) == H for _, r in frames)
    return frames


def facing(name):
    for d in ("down", "up", "left", "right"):
        if d in name:
            return d
    return "down"  # the hands-up pose faces the camera


def head_top(rows):
    for y, r in enumerate(rows):
        if r.strip("."):
            return y
    return 0


def torso_top(rows):
    for y, r in enumerate(rows):
        if any(ch in CLOTH for ch in r):
            return y
    return 14


class Canvas:
    def __init__(self):
        self.px = {}

    def put(self, x, y, ch):
        if 0 <= x < OW and 0 <= y < OH:
            self.px[(x, y)] = ch

    def rows(self):
        return ["".join(self.px.get((x, y), ".") for x in range(OW)) for y in range(OH)]


def body_at(rows, x, y):
    """The hero's pixel under costume pixel (x, y), '.' outside his frame."""
    bx, by = x - MX, y - MY
    if 0 <= bx < W and 0 <= by < H:
        return rows[by][bx]
    return "."


def outline(canvas, rows, allow):
    """Outlines the costume's pixels where the neighbour is no costume pixel
    and allow(hero pixel there) says an edge belongs there."""
    own = set(canvas.px)
    for (x, y) in list(own):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (x + dx, y + dy)
            if n in own or not (0 <= n[0] < OW and 0 <= n[1] < OH):
                continue
            if allow(body_at(rows, *n)):
                canvas.put(n[0], n[1], "k")


def stamp(canvas, rows, grid, x0, y0, mirror, over):
    """Puts a small pattern (rows of symbols, '.' = none) with its top-left at
    costume pixel (x0, y0); mirror flips it about the hero's middle."""
    for gy, line in enumerate(grid):
        for gx, ch in enumerate(line):
            if ch == ".":
                continue
            x, y = x0 + gx, y0 + gy
            if mirror:
                x = OW - 1 - x
            if over(body_at(rows, x, y)):
                canvas.put(x, y, ch)


# ---------------------------------------------------------------- dresses
def dress_frame(rows, style):
    c = Canvas()
    tt = torso_top(rows)
    for by in range(H):
        for bx in range(W):
            ch = rows[by][bx]
            x, y, r = bx + MX, by + MY, by - tt
            if ch in CLOTH:
                c.put(x, y, style(ch, bx, r, "top"))
            elif ch in TROUSERS:
                c.put(x, y, style(ch, bx, r, "legs"))
    return c


def tone(group, ch):
    """The same shade of another slot: cloth 'c' -> trousers 't'."""
    for g in (CLOTH, TROUSERS):
        if ch in g:
            return group[g.index(ch)]
    return ch


def d_plain(ch, x, r, part):
    return tone(CLOTH if part == "top" else TROUSERS, ch)


def d_sailor(ch, x, r, part):
    if part == "top" and (r == 0 or (r == 1 and 7 <= x <= 10)):
        return tone(TROUSERS, ch)  # collar and tie
    return d_plain(ch, x, r, part)


def d_forest(ch, x, r, part):
    if part == "top" and x == 9 and r in (1, 3):
        return "U"  # buttons
    if part == "top" and r == 2 and x in (5, 6, 11, 12):
        return "C"  # pockets
    return d_plain(ch, x, r, part)


def d_stripe(ch, x, r, part):
    if part == "top" and r % 2 == 1:
        return tone(TROUSERS, ch)
    return d_plain(ch, x, r, part)


def d_overall(ch, x, r, part):
    if part == "top" and (r >= 2 and 6 <= x <= 11 or r < 2 and x in (6, 11)):
        return tone(TROUSERS, ch)  # bib and straps
    return d_plain(ch, x, r, part)


def d_onepiece(ch, x, r, part):
    if part == "legs" and r <= 5:
        return tone(CLOTH, ch)  # the skirt over the thighs
    if part == "top" and r == 3:
        return tone(TROUSERS, ch)  # a belt
    return d_plain(ch, x, r, part)


def d_hoodie(ch, x, r, part):
    if part == "top" and r >= 2 and 6 <= x <= 11:
        return "C" if r == 2 else "c"  # the front pocket
    if part == "top" and r == 0 and x in (7, 10):
        return tone(TROUSERS, "v")  # strings
    return d_plain(ch, x, r, part)


def d_check(ch, x, r, part):
    if part == "top" and ((x // 2) + r) % 2 == 0:
        return tone(TROUSERS, ch)
    return d_plain(ch, x, r, part)


def d_vest(ch, x, r, part):
    if part == "top" and (x <= 6 or x >= 11):
        return tone(TROUSERS, ch)
    return d_plain(ch, x, r, part)


def d_track(ch, x, r, part):
    if x in (4, 13) or (part == "legs" and x in (5, 12)):
        return "u" if part == "top" else "v"  # side stripes
    return d_plain(ch, x, r, part)


def d_suit(ch, x, r, part):
    if part == "top":
        if r == 0 and 7 <= x <= 10:
            return "w"  # shirt collar
        if 1 <= r <= 3 and x in (8, 9):
            return "R" if r < 3 else "x"  # the tie
        if r <= 2 and x in (6, 11):
            return "U"  # lapels
    return d_plain(ch, x, r, part)


DRESSES = [
    ("sailor", d_sailor), ("forest", d_forest), ("stripe", d_stripe), ("overall", d_overall),
    ("onepiece", d_onepiece), ("hoodie", d_hoodie), ("check", d_check), ("vest", d_vest),
    ("track", d_track), ("suit", d_suit),
]


# ---------------------------------------------------------------- hair
# Locks added to the hero's hair, by facing (right mirrors left), in head
# coordinates: x over the hero's 18 columns, y from his head's top row.
LOCKS = {
    "buns": {"down": [(-2, 2, ["..hh........hh..", ".hiHh......hihH.", ".hhHh......hhHh."])],
             "up": [(-2, 2, ["..hh........hh..", ".hhHh......hhHh.", ".hhHh......hhHh."])],
             "left": [(-2, 6, ["..hh....", ".hihH...", ".hhHh..."])]},
    "spiky": {"down": [(-2, 3, ["..h..h..h..h..", ".hh.hh.hh.hh.h"])],
              "up": [(-2, 3, ["..h..h..h..h..", ".hh.hh.hh.hh.h"])],
              "left": [(-2, 3, ["..h..h..h..h..", ".hh.hh.hh.hh.h"])]},
    "long": {"down": [(8, 1, ["hH"] * 9), (8, 15, ["Hh"] * 9)],
             "up": [(8, 2, ["hhhhhhhhhhhhhh"] * 5 + [".hhhhhhhhhhhh."] * 2)],
             "left": [(9, 11, ["hhhH", "hhhH", "hhHH", "hhHH", "hHH.", "hH.."])]},
    "pony": {"down": [(2, 15, ["hH", "hhH", "hhH", ".hH"])],
             "up": [(10, 7, ["hhhh", "hhhh", "hhHh", ".hH.", ".hH.", ".hh."])],
             "left": [(3, 15, ["hhh.", "hhhH", ".hhH", ".hhH", "..hH", "..hh"])]},
    "twin": {"down": [(6, -1, ["hh", "hhH", "hhH", "hhH", ".hH", ".hh"]),
                      (6, 17, ["hh", "Hhh", "Hhh", "Hhh", "Hh.", "hh."])],
             "up": [(6, -1, ["hh", "hhH", "hhH", "hhH", ".hH", ".hh"]),
                    (6, 17, ["hh", "Hhh", "Hhh", "Hhh", "Hh.", "hh."])],
             "left": [(6, 15, ["hh.", "hhH", "hhH", "hhH", ".hH", ".hh"])]},
    "mohawk": {"down": [(-3, 7, ["hh..", "hiHh", "hhHh"])],
               "up": [(-3, 7, ["hh..", "hhHh", "hhHh"])],
               "left": [(-3, 6, ["hhh...", "hihHh.", "hhhHHh"])]},
    "curly": {"down": [(-1, 3, ["hh.hh.hh.hh.hh", ".h..h..h..h..h"]), (3, 0, ["hh", "hH", ".h", "hh", "hH", ".h"]),
                       (3, 16, ["hh", "Hh", "h.", "hh", "Hh", "h."])],
              "up": [(-1, 3, ["hh.hh.hh.hh.hh", ".h..h..h..h..h"]), (3, 0, ["hh", "hH", ".h", "hh", "hH", ".h"]),
                     (3, 16, ["hh", "Hh", "h.", "hh", "Hh", "h."])],
              "left": [(-1, 3, ["hh.hh.hh.hh.hh", ".h..h..h..h..h"]), (3, 16, ["hh", "Hh", "h.", "hh", "Hh", "h."])]},
    "braid": {"down": [(11, 14, ["hH", "Hh", "hH", "Hh", "hH", "hh"])],
              "up": [(12, 8, ["hH", "Hh", "hH", "Hh", "hH", "Hh", "hh"])],
              "left": [(11, 14, ["hH", "Hh", "hH", "Hh", "hH", "hh"])]},
    "topknot": {"down": [(-4, 7, [".hh.", "hihH", "hhHH", ".hH."])],
                "up": [(-4, 7, [".hh.", "hhhH", "hhHH", ".hH."])],
                "left": [(-4, 8, [".hh.", "hihH", "hhHH", ".hH."])]},
}
HAIRS = ["buns", "spiky", "long", "pony", "twin", "mohawk", "curly", "braid", "topknot"]
# Styles with locks on top of the head get a second sprite, "<style>_hat", worn under a hat.
HAIRS_WITH_TOP_LOCKS = [s for s in HAIRS if any(hy < 0 for side in LOCKS[s].values() for hy, _, _ in side)]


def hair_frame(rows, fname, style, under_hat=False):
    """under_hat: the frame worn under a hat, without the locks that stand on
    top of the head (hats are drawn only as wide as themselves, so a bun or a
    topknot there would poke out beside or above the hat)."""
    c = Canvas()
    for by in range(H):
        for bx in range(W):
            if rows[by][bx] in HAIR:
                c.put(bx + MX, by + MY, rows[by][bx])
    f = facing(fname)
    mirror = f == "right"
    ht = head_top(rows)
    for (hy, hx, grid) in LOCKS[style]["left" if mirror else f]:
        if under_hat and hy < 0:
            continue
        # stamp() mirrors the pattern about the middle for the right-hand frames
        stamp(c, rows, grid, hx + MX, ht + hy + MY, mirror, lambda b: b not in SKIN)
    outline(c, rows, lambda b: b not in HAIR and b not in SKIN and b != "k")
    return c


# ---------------------------------------------------------------- hats
# Drawn on the head, the same from every side; x over the hero's columns,
# y from his head's top row. Slot 0 = u c C U, slot 1 = v t T V.
HATS = {
    "cap": (-2, 1, ["....uccccccC....", "..uucccccccCC...", ".uccccccccccCC..", ".tttttttttttttT.",
                    "..VVVVVVVVVVVV.."]),
    "beanie": (-4, 1, [".......tt.......", "......vttT......", "...uuccccccC....", "..uccccccccCC...",
                       ".uccccccccccCC..", ".tvtvtvtvtvtvtT.", ".tvtvtvtvtvtvtT."]),
    "tophat": (-6, 3, ["..ucccccC...", "..ucccccC...", "..ucccccC...", "..ucccccC...", "..vttttT....",
                       "..vttttTT...", "uccccccccccC"]),
    "straw": (-3, 1, ["......uuccC.......", ".....ucccccC......", ".....vttttTT......",
                      "uuuuccccccccccccC.", ".CCCCCCCCCCCCCCC.."]),
    "beret": (-2, 1, ["........t.......", "...uuuccccccC...", ".uucccccccccccC.", ".CCCCCCCCCCCCCC."]),
    "crown": (-4, 3, ["u...u...u...", "cu.ucu.ucu.C", "cccccccccccC", "vtvtvtvtvtvT", "CCCCCCCCCCCC"]),
    "bunny": (-7, 3, ["uc......uc..", "ut......ut..", "ut......ut..", "ut......ut..", "cC......cC..",
                      "cC......cC..", "VVVVVVVVVVVV"]),
    "bow": (-3, 8, ["uc...uc.", "uccvtcC.", "ucttTcC.", "uccvtcC.", "uC...CC."]),
}
HAT_ORDER = ["cap", "beanie", "tophat", "straw", "beret", "crown", "bunny", "bow"]


def hat_frame(rows, fname, style):
    c = Canvas()
    hy, hx, grid = HATS[style]
    ht = head_top(rows)
    mirror = facing(fname) == "right"
    if facing(fname) == "up" and style == "bow":
        mirror = True
    stamp(c, rows, grid, hx + MX - (1 if style == "straw" else 0), ht + hy + MY, mirror, lambda b: True)
    outline(c, rows, lambda b: b != "k")
    return c


# ---------------------------------------------------------------- writing
def write_sheet(path, header, sprites):
    out = [header, "palette-from art/palette.art", ""]
    for name, frames in sprites:
        out += ["sprite " + name, "size %d %d" % (OW, OH), "pivot %d 0" % (W // 2 + MX), ""]
        for fname, canvas in frames:
            out.append("frame " + fname)
            out += canvas.rows()
            out.append("")
    open(os.path.join(ROOT, path), "w").write("\n".join(out))


def composite(rows, canvases):
    """The hero's frame with costume frames over it, in costume coordinates."""
    grid = [["."] * OW for _ in range(OH)]
    for by in range(H):
        for bx in range(W):
            grid[by + MY][bx + MX] = rows[by][bx]
    for c in canvases:
        for (x, y), ch in c.px.items():
            grid[y][x] = ch
    return grid


def crop(grid, x0, y0):
    return ["".join(grid[y][x] if 0 <= y < OH and 0 <= x < OW else "." for x in range(x0, x0 + 16))
            for y in range(y0, y0 + 16)]


def recolour(lines, ramps):
    """Icons are not recoloured by the game: each slot's symbols become the
    palette entries of the item's default colours."""
    table = {}
    for group, ramp in ramps.items():
        for a, b in zip(group, ramp):
            table[a] = b
    return ["".join(table.get(ch, ch) for ch in line) for line in lines]


def main():
    hero = read_hero()
    idle = dict(hero)["idle_down0"]
    sheets = {"hair": [], "dress": [], "hat": []}
    for style in HAIRS:
        sheets["hair"].append((style, [(n, hair_frame(r, n, style)) for n, r in hero]))
    for style in HAIRS_WITH_TOP_LOCKS:
        sheets["hair"].append((style + "_hat", [(n, hair_frame(r, n, style, True)) for n, r in hero]))
    for style, fn in DRESSES:
        sheets["dress"].append((style, [(n, dress_frame(r, fn)) for n, r in hero]))
    for style in HAT_ORDER:
        sheets["hat"].append((style, [(n, hat_frame(r, n, style)) for n, r in hero]))
    note = "# {}: written by tools/costume_art.py from art/hero.art; edit the tool, not this file.\n" \
           "# One sprite per style, one frame per hero frame (same names), drawn over the hero\n" \
           "# (24 x 30, his feet at the pivot). Costume entries only: the game recolours them."
    write_sheet("art/costume_hair.art", note.format("costume_hair.art"), sheets["hair"])
    write_sheet("art/costume_dress.art", note.format("costume_dress.art"), sheets["dress"])
    write_sheet("art/costume_hat.art", note.format("costume_hat.art"), sheets["hat"])

    # Icons: the style on the hero's idle frame in its default colours.
    icons = []
    ramps = ICON_RAMPS
    for style, frames in sheets["hair"]:
        if style.endswith("_hat"):
            continue
        g = composite(idle, [dict(frames)["idle_down0"]])
        icons.append(("hair_" + style, recolour(crop(g, MX + 1, MY - 2), ramps["hair_" + style])))
    hair_default = composite(idle, [])
    icons.append(("hair_default", recolour(crop(hair_default, MX + 1, MY - 2), ramps["hair_default"])))
    for style, frames in sheets["dress"]:
        g = composite(idle, [dict(frames)["idle_down0"]])
        icons.append(("dress_" + style, recolour(crop(g, MX + 1, MY + 9), ramps["dress_" + style])))
        if style == "suit":  # the kiosk sells the suit in two colours, each with its own icon
            icons.append(("dress_suit_navy", recolour(crop(g, MX + 1, MY + 9), ramps["dress_suit_navy"])))
    for style, frames in sheets["hat"]:
        g = composite(idle, [dict(frames)["idle_down0"]])
        icons.append(("hat_" + style, recolour(crop(g, MX + 1, MY - 6), ramps["hat_" + style])))
    out = ["# costume_icons.art: written by tools/costume_art.py; the goods icons of the costumes",
           "# (16 x 16, centre pivot), each in its item's default colours.",
           "palette-from art/palette.art", "", "sprite icon", "size 16 16", ""]
    for name, lines in icons:
        out.append("frame " + name)
        out += lines
        out.append("")
    open(os.path.join(ROOT, "art/costume_icons.art"), "w").write("\n".join(out))


H4, C4, T4 = "ihHI", CLOTH, TROUSERS
RAMP = {"brown": "ihHI", "black": "gGKK", "blonde": "yYbn", "red": "xrRQ", "mint": "oO00", "purple": "XXJK",
        "grey": "WgG/", "blue": "ucCU", "navy": "vtTV", "wood": "lmMn", "pink": "pPqQ", "white": "wWgG",
        "gold": "yYbb", "leaf": "fFjj", "rose": "x8R9"}
ICON_RAMPS = {
    "hair_default": {H4: RAMP["brown"]}, "hair_buns": {H4: RAMP["black"]}, "hair_spiky": {H4: RAMP["blonde"]},
    "hair_long": {H4: RAMP["wood"]}, "hair_pony": {H4: RAMP["red"]}, "hair_twin": {H4: RAMP["pink"]},
    "hair_mohawk": {H4: RAMP["mint"]}, "hair_curly": {H4: RAMP["brown"]}, "hair_braid": {H4: RAMP["gold"]},
    "hair_topknot": {H4: RAMP["black"]},
    "dress_sailor": {C4: RAMP["white"], T4: RAMP["navy"]}, "dress_forest": {C4: RAMP["leaf"], T4: RAMP["wood"]},
    "dress_stripe": {C4: RAMP["white"], T4: RAMP["red"]}, "dress_overall": {C4: RAMP["white"], T4: RAMP["blue"]},
    "dress_onepiece": {C4: RAMP["rose"], T4: RAMP["wood"]}, "dress_hoodie": {C4: RAMP["grey"], T4: RAMP["navy"]},
    "dress_check": {C4: RAMP["red"], T4: RAMP["navy"]}, "dress_vest": {C4: RAMP["white"], T4: RAMP["wood"]},
    "dress_track": {C4: RAMP["mint"], T4: RAMP["navy"]}, "dress_suit": {C4: RAMP["black"], T4: RAMP["black"]},
    "dress_suit_navy": {C4: RAMP["navy"], T4: RAMP["navy"]},
    "hat_cap": {C4: RAMP["red"], T4: RAMP["white"]}, "hat_beanie": {C4: RAMP["mint"], T4: RAMP["white"]},
    "hat_tophat": {C4: RAMP["grey"], T4: RAMP["red"]}, "hat_straw": {C4: RAMP["blonde"], T4: RAMP["red"]},
    "hat_beret": {C4: RAMP["purple"], T4: RAMP["purple"]}, "hat_crown": {C4: RAMP["gold"], T4: RAMP["red"]},
    "hat_bunny": {C4: RAMP["white"], T4: RAMP["pink"]}, "hat_bow": {C4: RAMP["red"], T4: RAMP["rose"]},
}

if __name__ == "__main__":
    main()
