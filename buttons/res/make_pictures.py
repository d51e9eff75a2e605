#!/usr/bin/env python3
"""Draws the pictures of BUTTONS into this folder: the bar's icon DBICON and the about box's picture
button at rest (1111) and pressed (3111). Run it after changing a picture, then look at the files
before committing them."""

import pathlib
import sys

# The platform's writer of Windows 3.x icon and bitmap files, whose pictures are rows of characters
# of the VGA palette ('.' transparent, 'K' black, 'c' dark cyan, 'L' light grey, 'W' white ...).
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "platform" / "user" / "res"))
from iconfile import bitmap_file, icon_file  # noqa: E402


class Canvas:
    """Pixels as palette characters, '.' transparent; top row first."""

    def __init__(self, width, height, fill="."):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def box(self, left, top, right, bottom, colour):
        """Fills the pixels from (left, top) up to and without (right, bottom)."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.pixels[y][x] = colour

    def frame(self, left, top, right, bottom, light, dark):
        """A one-pixel edge: light at the top and left, dark at the bottom and right."""
        self.box(left, top, right, top + 1, light)
        self.box(left, top, left + 1, bottom, light)
        self.box(left, bottom - 1, right, bottom, dark)
        self.box(right - 1, top, right, bottom, dark)

    def button(self, left, top, right, bottom, face, pressed=False):
        """A button in the grey three-dimensional style: black outline, raised or sunken edges."""
        self.box(left, top, right, bottom, face)
        self.frame(left, top, right, bottom, "K", "K")
        light, dark = ("D", "W") if pressed else ("W", "D")
        self.frame(left + 1, top + 1, right - 1, bottom - 1, light, dark)
        if not pressed:
            self.frame(left + 2, top + 2, right - 2, bottom - 2, face, "D")

    def rows(self):
        return ["".join(row) for row in self.pixels]

    def pattern(self, left, top, rows, colour):
        """Draws the 'X' pixels of a pattern of rows."""
        for y, row in enumerate(rows):
            for x, char in enumerate(row):
                if char == "X":
                    self.pixels[top + y][left + x] = colour


def bar_icon():
    """A small button bar: a caption strip and two rows of four buttons, one of them pressed."""
    icon = Canvas(32, 32)
    icon.box(1, 5, 31, 27, "L")
    icon.frame(1, 5, 31, 27, "K", "K")
    icon.box(2, 6, 30, 10, "b")
    icon.box(3, 7, 6, 9, "W")
    for row, (top, height) in enumerate(((11, 4), (16, 10))):
        for column in range(4):
            left = 3 + column * 7
            pressed = row == 1 and column == 1
            icon.button(left, top, left + 6, top + height, "c" if pressed else "L", pressed)
    return icon


PUSH = [
    "XXXXX....................",
    "XX..XX...................",
    "XX..XX.XX..XX..XXXX.XX..X",
    "XXXXX..XX..XX.XX....XX..X",
    "XX.....XX..XX..XXX..XXXXX",
    "XX.....XX..XX....XX.XX..X",
    "XX......XXXXX.XXXX..XX..X",
]


def about_picture(pressed):
    """The about box's picture: a big push button with a row of small buttons and the word "Push" on
    its face; pressed, its face sinks and turns cyan."""
    picture = Canvas(64, 40, "L")
    offset = 1 if pressed else 0
    picture.button(0, 0, 64, 40, "c" if pressed else "L", pressed)
    for column in range(4):
        left = 9 + column * 12 + offset
        picture.button(left, 6 + offset, left + 10, 15 + offset, "L")
    picture.pattern(20 + offset, 22 + offset, PUSH, "W" if pressed else "K")
    return picture


def main():
    folder = pathlib.Path(__file__).resolve().parent
    (folder / "dbicon.ico").write_bytes(icon_file([(bar_icon().rows(), 4)]))
    (folder / "about_up.bmp").write_bytes(bitmap_file(about_picture(False).rows(), 4))
    (folder / "about_down.bmp").write_bytes(bitmap_file(about_picture(True).rows(), 4))


if __name__ == "__main__":
    main()
