#!/usr/bin/env python3
"""Writes the big icons of the room's floor and wall paints (the room button's
picture of the equipped floor and wall) into the paints' own art files.

Each icon is cut from the paint laid out as the room lays it (one tile, or a
pair of tiles alternating across, up, or both), so it uses the paint's own
palette entries on the paint's own sheet: recolouring the paint recolours its
icon too. Run from the repo root after changing a paint's tiles, then rewrite
the colouring tables (assets/goods/README.md):

    python3 tools/paint_icons.py
"""
import json
import os
import re

ART = "assets/art"
CATALOGUE = "assets/prefabs/GoodsCatalogue.json"
MARK = "# ---- paint icons: written by tools/paint_icons.py, do not edit below ----"
W, H = 16, 8


def frames_of(path):
    """{(sprite, frame): [rows]} of an art file (its written part only)."""
    out, sprite, frame, rows, height = {}, None, None, [], 0
    with open(path, encoding="utf-8") as f:
        text = f.read().split(MARK)[0]
    for raw in text.splitlines():
        line = raw.split(" # ")[0].strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "sprite":
            sprite = words[1]
        elif words[0] == "size":
            height = int(words[2])
        elif words[0] == "frame":
            frame, rows = words[1], []
        elif len(words) == 1 and frame is not None:
            rows.append(line)
            if len(rows) == height:
                out[(sprite, frame)] = rows
                frame = None
    return out


def tile_at(kind, a, b, cx, cy):
    odd_x, odd_y = cx & 1, cy & 1
    if kind == "horizonPatternTile":
        return b if odd_x else a
    if kind == "verticalPatternTile":
        return b if odd_y else a
    if kind == "fullPatternTile":
        return b if (odd_x ^ odd_y) else a
    return a


def icon(kind, a, b, top):
    """W x H pixels of the paint laid over 2 x 2 cells: the floor's top rows
    (nearest the wall) or the wall's bottom rows (nearest the floor)."""
    size = len(a)
    full = []
    for y in range(2 * size):  # top row first; cell row 1 is the upper one
        cy = 1 - y // size
        row = ""
        for x in range(2 * size):
            t = tile_at(kind, a, b or a, x // size, cy)
            row += t[y % size][x % size]
        full.append(row)
    start = 0 if top else 2 * size - H
    return [r[1:1 + W] for r in full[start:start + H]]


def paints():
    """(goods id, tile kind, base sprite, second sprite) of every paint."""
    with open(CATALOGUE, encoding="utf-8") as f:
        data = json.load(f)
    found = []

    def walk(o):
        comps = o.get("components", [])
        paint = next((c for c in comps if c.get("type") == "TilePaintInformation"), None)
        goods = next((c for c in comps if c.get("type") == "GoodsInformation"), None)
        if paint and goods:
            found.append((goods["myGoodsId"], paint.get("myTileType", "oneTile"),
                          paint.get("myTileBase", {}).get("sprite"), paint.get("myTileBase2", {}).get("sprite")))
        for ch in o.get("children", []):
            walk(ch)

    for o in data if isinstance(data, list) else [data]:
        walk(o)
    return found


def main():
    by_file = {}
    for goods, kind, base, second in paints():
        m = re.match(r"art/(\w+)#(\w+)/(\w+)", base or "")
        if not m:
            continue
        by_file.setdefault(m.group(1), []).append((goods, kind, base, second))
    for name, items in sorted(by_file.items()):
        path = os.path.join(ART, name + ".art")
        frames = frames_of(path)
        out = ["", MARK, "", "sprite icon", f"size {W} {H}", ""]
        for goods, kind, base, second in items:
            def rows(ref):
                if not ref:
                    return None
                _, rest = ref.split("#")
                return frames[tuple(rest.split("/"))]
            is_floor = goods.startswith("Ground_")
            out.append(f"frame {goods}")
            out += icon(kind, rows(base), rows(second), top=is_floor)
            out.append("")
        with open(path, encoding="utf-8") as f:
            head = f.read().split("\n" + MARK)[0].rstrip("\n")
        with open(path, "w", encoding="utf-8") as f:
            f.write(head + "\n" + "\n".join(out))
        print(f"{path}: {len(items)} icons")


if __name__ == "__main__":
    main()
