#!/usr/bin/env python3
"""Draws the bitmaps of the picture button in the BWCC tests into this folder: run it after
changing a picture, then look at the files before committing them."""

import pathlib
import struct

WIDTH, HEIGHT = 40, 24


def bitmap_file(rows):
    """A 24-bit .bmp of rows of (r, g, b) pixels, top row first."""
    stride = (WIDTH * 3 + 3) & ~3
    bits = b"".join(b"".join(struct.pack("<BBB", b, g, r) for r, g, b in row).ljust(stride, b"\0")
                    for row in reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(bits), 0, 0, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(bits), 0, 0, 14 + len(header)) + header + bits


def picture(face, mark):
    """A face colour with a black border and a square mark in the middle."""
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if x in (0, WIDTH - 1) or y in (0, HEIGHT - 1):
                row.append((0, 0, 0))
            elif abs(x - WIDTH // 2) < 6 and abs(y - HEIGHT // 2) < 6:
                row.append(mark)
            else:
                row.append(face)
        rows.append(row)
    return rows


def main():
    folder = pathlib.Path(__file__).resolve().parent
    (folder / "picture_up.bmp").write_bytes(bitmap_file(picture((0, 128, 128), (255, 255, 0))))
    (folder / "picture_down.bmp").write_bytes(bitmap_file(picture((128, 0, 128), (255, 255, 255))))


if __name__ == "__main__":
    main()
