#!/usr/bin/env python3
"""Draws ZELCTL's bitmaps and icon into this folder: run it after changing a picture, then look at
the files before committing them (the tests pin them by reference pictures).

Three sets of the state images: 7-32 in 16 colours for VGA, 1007-1032 in black and white (1028 in
16 colours), 2007-2032 in 16 colours of lower height for EGA's 350 lines."""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "platform" / "user" / "res"))
from iconfile import bitmap_file, icon_file, monochrome, rows  # noqa: E402

FOLDER = pathlib.Path(__file__).parent
# The grey face of a pushed or undecided control: light grey in colour, a dither in black and white,
# where the other light grey turns white.
FACE = "F"


def canvas(width, height, colour="L"):
    return [[colour] * width for _ in range(height)]


def bevel(c, raised, left=0, top=0, right=None, bottom=None, inner=True):
    """A 3D frame: light top and left, dark bottom and right when raised; the reverse when sunken."""
    right = len(c[0]) - 1 if right is None else right
    bottom = len(c) - 1 if bottom is None else bottom
    rings = [("W", "K"), ("L", "D")] if raised else [("D", "W"), ("K", "L")]
    for ring, (light, dark) in enumerate(rings if inner else rings[:1]):
        l, t, r, b = left + ring, top + ring, right - ring, bottom - ring
        for x in range(l, r + 1):
            c[t][x] = light
            c[b][x] = dark
        for y in range(t, b + 1):
            c[y][l] = light
            c[y][r] = dark
        c[b][l] = dark
        c[t][r] = dark if ring == 0 else c[t][r]


# ----- Check boxes and radio buttons (13 x 13) ----------------------------------------------------

TICK = [(3, 6), (3, 7), (4, 7), (4, 8), (5, 8), (5, 9), (6, 7), (6, 8), (7, 6), (7, 7), (8, 5),
        (8, 6), (9, 4), (9, 5)]


def check_box(checked, pushed, indeterminate):
    c = canvas(13, 13, "W")
    bevel(c, raised=False)
    face = FACE if pushed or indeterminate else "W"
    for y in range(2, 11):
        for x in range(2, 11):
            c[y][x] = face if not indeterminate or (x + y) % 2 else "W"
    if checked:
        for x, y in TICK:
            c[y][x] = "D" if indeterminate else "K"
    return c


def radio_button(checked, pushed):
    c = canvas(13, 13)
    for y in range(13):
        for x in range(13):
            d = math.hypot(x - 6, y - 6)
            upper = x + y < 12
            if d < 4.5:
                c[y][x] = FACE if pushed else "W"
            elif d < 5.5:
                c[y][x] = "K" if upper else "L"
            elif d < 6.5:
                c[y][x] = "D" if upper else "W"
            if checked and d < 2.3:
                c[y][x] = "K"
    return c


# ----- Spin arrows (11 x 11) ----------------------------------------------------------------------

def spin_arrow(direction, pressed):
    c = canvas(11, 11, FACE if pressed else "L")
    bevel(c, raised=not pressed, inner=not pressed)
    shift = 1 if pressed else 0
    for step in range(4):
        for across in range(-step, step + 1):
            along = 3 + step if direction in ("up", "left") else 7 - step
            x, y = (5 + across, along) if direction in ("up", "down") else (along, 5 + across)
            c[y + shift][x + shift] = "K"
    return c


# ----- Push button (63 x 39), default picture (64 x 64), icon (32 x 32) ---------------------------

def diamond(c, cx, cy, radius, colour):
    for y in range(cy - radius, cy + radius + 1):
        for x in range(cx - radius, cx + radius + 1):
            if abs(x - cx) + abs(y - cy) <= radius:
                c[y][x] = colour


def push_button(state):
    c = canvas(63, 39)
    bevel(c, raised=state != "pushed")
    shift = 1 if state == "pushed" else 0
    if state == "disabled":
        diamond(c, 32, 20, 9, "W")
        diamond(c, 31, 19, 9, "D")
    else:
        diamond(c, 31 + shift, 19 + shift, 9, "b")
        diamond(c, 31 + shift, 19 + shift, 4, "C")
    if state == "focus":
        for x in range(6, 57, 2):
            c[5][x] = c[33][x] = "K"
        for y in range(5, 34, 2):
            c[y][6] = c[y][56] = "K"
    return c


def default_picture():
    c = canvas(64, 64, "C")
    for y in range(64):
        for x in range(64):
            if math.hypot(x - 46, y - 16) < 7:
                c[y][x] = "Y"
            if y > 40 - 14 * math.cos((x - 20) / 10) and y > 30:
                c[y][x] = "g"
            if y > 50:
                c[y][x] = "G" if (x // 4 + y // 4) % 2 else "g"
    bevel(c, raised=False)
    return c


def library_icon():
    c = canvas(32, 32)
    bevel(c, raised=True)
    for x in range(8, 24):
        for y in (7, 8, 23, 24):
            c[y][x] = "b"
    for y in range(9, 23):
        x = 23 - (y - 9) * 15 // 13
        c[y][x] = c[y][x - 1] = "b"
    return c


# ----- The three sets -----------------------------------------------------------------------------

def state_images():
    """Each role's resource number in the VGA set, and its picture."""
    images = {}
    for i, (checked, pushed, indeterminate) in enumerate(
            [(0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 0), (0, 0, 1), (1, 0, 1)]):
        images[7 + i] = check_box(checked, pushed, indeterminate)
    for i, (checked, pushed) in enumerate([(0, 0), (1, 0), (0, 1), (1, 1)]):
        images[16 + i] = radio_button(checked, pushed)
    for i, direction in enumerate(["up", "down", "left", "right"]):
        images[25 + 2 * i] = spin_arrow(direction, False)
        images[26 + 2 * i] = spin_arrow(direction, True)
    return images


def lower(picture, height):
    """The picture in fewer rows, keeping its first and last rows (its frame)."""
    old = len(picture)
    return [picture[round(y * (old - 1) / (height - 1))] for y in range(height)]


def coloured(picture):
    return [["L" if char == FACE else char for char in row] for row in picture]


def black_and_white(picture):
    """The face dithered, light grey white, dark grey black, the other colours by brightness."""
    def plain(char, x, y):
        if char == FACE:
            return "W" if (x + y) % 2 else "K"
        return {"L": "W", "D": "K"}.get(char, char)
    return monochrome(rows([[plain(char, x, y) for x, char in enumerate(row)]
                            for y, row in enumerate(picture)]))


def write(number, picture, bits=4):
    (FOLDER / f"zel{number:04d}.bmp").write_bytes(bitmap_file(rows(picture), bits))


def main():
    for number, state in zip(range(3, 7), ["normal", "focus", "pushed", "disabled"]):
        write(number, push_button(state))
    for number, picture in state_images().items():
        write(number, coloured(picture))
        if number == 28:
            write(1000 + number, coloured(picture))
        else:
            write(1000 + number, black_and_white(picture), bits=1)
        write(2000 + number, lower(coloured(picture), 10 if len(picture) == 13 else 8))
    write(35, default_picture())
    icon = rows(library_icon())
    (FOLDER / "zelctl.ico").write_bytes(icon_file([(icon, 4), (monochrome(icon), 1)]))


if __name__ == "__main__":
    main()
