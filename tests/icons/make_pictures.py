#!/usr/bin/env python3
"""Draws the icons and cursors of the icon tests into this folder, with the writer of USER's own
pictures."""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "platform" / "user" / "res"))

from iconfile import cursor_file, icon_file  # noqa: E402


def solid(size, colour):
    return [colour * size] * size


# Columns: transparent, red, inverted screen, green; the bottom half blue, so that a picture drawn
# upside down shows.
PATTERN = ["." * 8 + "R" * 8 + "~" * 8 + "G" * 8] * 16 + ["B" * 32] * 16
# A black arrow-head with a white edge, its tip at the hot spot (3, 5).
POINTER = ["." * 32] * 5 + ["..." + "K" * (i + 1) + "W" + "." * (27 - i) for i in range(10)] + ["." * 32] * 17


def main():
    folder = pathlib.Path(__file__).resolve().parent
    # Each image one colour, so that the one drawn tells which was chosen.
    (folder / "sizes.ico").write_bytes(icon_file([
        (solid(16, "R"), 4), (solid(32, "K"), 1), (solid(32, "Y"), 4), (solid(48, "B"), 4)]))
    (folder / "pattern.ico").write_bytes(icon_file([(PATTERN, 4)]))
    (folder / "pointer.cur").write_bytes(cursor_file(POINTER, (3, 5)))
    # An image whose header claims the old 12-byte form: the file is sound, the image is not.
    broken = bytearray(icon_file([(solid(32, "R"), 4)]))
    broken[22:26] = (12).to_bytes(4, "little")
    (folder / "broken.ico").write_bytes(bytes(broken))


if __name__ == "__main__":
    main()
