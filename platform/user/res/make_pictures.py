#!/usr/bin/env python3
"""Draws USER's stock icons and cursors into this folder: run it after changing a picture, then look
at the files (any icon viewer) before committing them."""

import math
import pathlib

from iconfile import blank, cursor_file, icon_file, monochrome, outline, paste, rows

SIZE = 32
CENTRE = (SIZE - 1) / 2

HAND = [
    "......WW..........",
    "...WW.WW.WW.......",
    "...WW.WW.WW.WW....",
    "...WW.WW.WW.WW....",
    "...WW.WW.WW.WW....",
    "...WW.WW.WW.WW....",
    "...WWWWWWWWWWW....",
    "WW.WWWWWWWWWWW....",
    "WWWWWWWWWWWWWW....",
    ".WWWWWWWWWWWWW....",
    "..WWWWWWWWWWWW....",
    "...WWWWWWWWWW.....",
    "....WWWWWWWWW.....",
    ".....WWWWWWW......",
    ".....WWWWWWW......",
]
QUESTION = [
    "..WWWWWW..",
    ".WWWWWWWW.",
    "WWW....WWW",
    "WWW....WWW",
    ".......WWW",
    "......WWW.",
    ".....WWW..",
    "....WWW...",
    "....WWW...",
    "....WWW...",
    "..........",
    "....WWW...",
    "....WWW...",
]
EXCLAMATION = ["KKK"] * 9 + ["..."] * 2 + ["KKK"] * 2
INFORMATION = [".WWW.", ".WWW.", ".....", "WWWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.", ".WWW.",
               "WWWWW"]

ARROW = [
    "K...........",
    "KK..........",
    "KWK.........",
    "KWWK........",
    "KWWWK.......",
    "KWWWWK......",
    "KWWWWWK.....",
    "KWWWWWWK....",
    "KWWWWWWWK...",
    "KWWWWWWWWK..",
    "KWWWWWKKKKK.",
    "KWWKWWK.....",
    "KWK.KWWK....",
    "KK..KWWK....",
    "K....KWWK...",
    ".....KWWK...",
    "......KWWK..",
    "......KWWK..",
    ".......KK...",
]
IBEAM = ["KKK.KKK"] + ["...K..."] * 15 + ["KKK.KKK"]
HOURGLASS = [
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
    ".KWWWWWWWWWWWWK.",
    ".KWKKKKKKKKKKWK.",
    "..KWKKKKKKKKWK..",
    "...KWKKKKKKWK...",
    "....KWKKKKWK....",
    ".....KWKKWK.....",
    "......KWWK......",
    "......KWWK......",
    ".....KWWKWK.....",
    "....KWWWKWWK....",
    "...KWWWWKWWWK...",
    "..KWWWWKKWWWWK..",
    ".KWWWWKKKKWWWWK.",
    ".KWWKKKKKKKKWWK.",
    ".KWWWWWWWWWWWWK.",
    "KKKKKKKKKKKKKKKK",
    "KKKKKKKKKKKKKKKK",
]
UP_ARROW = ["....K....", "...KKK...", "..KKKKK..", ".KKKKKKK.", "KKKKKKKKK"] + ["...KKK..."] * 14


def centred(picture):
    canvas = blank(SIZE, SIZE)
    paste(canvas, picture, (SIZE - len(picture[0])) // 2, (SIZE - len(picture)) // 2)
    return canvas


def disc(fill, glyph):
    """A disc with a black rim and a glyph in its middle."""
    canvas = blank(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            if math.hypot(x - CENTRE, y - CENTRE) <= 14:
                canvas[y][x] = fill
    outline(canvas, "K")
    paste(canvas, glyph, (SIZE - len(glyph[0])) // 2, (SIZE - len(glyph)) // 2)
    return rows(canvas)


def application():
    """A window: black frame, dark blue caption, white client area."""
    canvas = blank(SIZE, SIZE)
    for y in range(3, 29):
        for x in range(1, 31):
            frame = y in (3, 9, 28) or x in (1, 30)
            canvas[y][x] = "K" if frame else ("b" if y < 9 else "W")
    return rows(canvas)


def stop_sign():
    """A red octagon with a black rim and a white hand."""
    canvas = blank(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = abs(x - CENTRE), abs(y - CENTRE)
            if max(dx, dy) <= 14 and dx + dy <= 20:
                canvas[y][x] = "R"
    outline(canvas, "K")
    paste(canvas, HAND, 7, 9)
    return rows(canvas)


def double_arrow(canvas, angle):
    """A black arrow through the centre at `angle` degrees, with a head at both ends."""
    along, across = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    length, head = 11, 5
    for y in range(SIZE):
        for x in range(SIZE):
            u = (x - CENTRE) * along + (y - CENTRE) * across
            v = (x - CENTRE) * -across + (y - CENTRE) * along
            shaft = abs(u) <= length and abs(v) <= 1
            tip = length - head <= abs(u) <= length and abs(v) <= length - abs(u) + 0.5
            if shaft or tip:
                canvas[y][x] = "K"


def sizing(*angles):
    canvas = blank(SIZE, SIZE)
    for angle in angles:
        double_arrow(canvas, angle)
    outline(canvas, "W")
    return rows(canvas)


def bordered(picture):
    """The picture centred, with a white border so that it shows on black."""
    canvas = centred(picture)
    outline(canvas, "W")
    return rows(canvas)


def cross():
    canvas = blank(SIZE, SIZE)
    for i in range(4, 27):
        canvas[15][i] = canvas[i][15] = "K"
    outline(canvas, "W")
    return rows(canvas)


def empty_icon():
    """What a window dragged as an icon looks like: a small white square in a black frame."""
    square = ["K" * 16] + ["K" + "W" * 14 + "K"] * 14 + ["K" * 16]
    return bordered(square)


def arrow_at_origin():
    canvas = blank(SIZE, SIZE)
    paste(canvas, ARROW, 0, 0)
    return rows(canvas)


def main():
    folder = pathlib.Path(__file__).resolve().parent
    icons = {
        "application": application(),
        "hand": stop_sign(),
        "question": disc("g", QUESTION),
        "exclamation": disc("Y", EXCLAMATION),
        "asterisk": disc("B", INFORMATION),
    }
    for name, picture in icons.items():
        (folder / f"{name}.ico").write_bytes(icon_file([(picture, 4), (monochrome(picture), 1)]))
    middle = (15, 15)
    cursors = {
        "arrow": (arrow_at_origin(), (0, 0)),
        "ibeam": (bordered(IBEAM), middle),
        "wait": (bordered(HOURGLASS), middle),
        "cross": (cross(), middle),
        "uparrow": (bordered(UP_ARROW), (15, 6)),
        "size": (sizing(0, 90), middle),
        "icon": (empty_icon(), middle),
        "sizenwse": (sizing(45), middle),
        "sizenesw": (sizing(-45), middle),
        "sizewe": (sizing(0), middle),
        "sizens": (sizing(90), middle),
    }
    for name, (picture, hot_spot) in cursors.items():
        (folder / f"{name}.cur").write_bytes(cursor_file(picture, hot_spot))


if __name__ == "__main__":
    main()
