"""Writes Windows 3.x icon (.ico), cursor (.cur) and bitmap (.bmp) files from pictures drawn as
rows of characters.

A picture is a list of equal-length strings, one character per pixel, top row first:
  '.' transparent (the screen shows through)   '~' inverted screen (cursors)
  'K' black   'r' dark red   'g' dark green   'y' dark yellow   'b' dark blue
  'm' dark magenta   'c' dark cyan   'L' light grey   'D' dark grey   'R' red
  'G' green   'Y' yellow   'B' blue   'M' magenta   'C' cyan   'W' white
"""

import struct

# The 16 colours of the VGA palette, in the order of the Windows default palette.
PALETTE = [
    ("K", (0, 0, 0)), ("r", (128, 0, 0)), ("g", (0, 128, 0)), ("y", (128, 128, 0)),
    ("b", (0, 0, 128)), ("m", (128, 0, 128)), ("c", (0, 128, 128)), ("L", (192, 192, 192)),
    ("D", (128, 128, 128)), ("R", (255, 0, 0)), ("G", (0, 255, 0)), ("Y", (255, 255, 0)),
    ("B", (0, 0, 255)), ("M", (255, 0, 255)), ("C", (0, 255, 255)), ("W", (255, 255, 255)),
]
INDEX = {char: i for i, (char, _) in enumerate(PALETTE)}
WHITE = INDEX["W"]


def blank(width, height):
    return [["."] * width for _ in range(height)]


def rows(canvas):
    return ["".join(row) for row in canvas]


def paste(canvas, picture, left, top):
    """Draws the picture's non-transparent pixels onto the canvas at (left, top)."""
    for y, row in enumerate(picture):
        for x, char in enumerate(row):
            if char != ".":
                canvas[top + y][left + x] = char


def outline(canvas, colour):
    """Gives every transparent pixel next to a drawn one the colour: a border around the shape."""
    height, width = len(canvas), len(canvas[0])
    drawn = {(x, y) for y in range(height) for x in range(width) if canvas[y][x] != "."}
    for y in range(height):
        for x in range(width):
            if canvas[y][x] == "." and any((x + dx, y + dy) in drawn
                                           for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                canvas[y][x] = colour


def _luminance(char):
    r, g, b = PALETTE[INDEX[char]][1]
    return 0.299 * r + 0.587 * g + 0.114 * b


def monochrome(picture):
    """The picture in black and white: light colours white, dark ones black."""
    return ["".join(c if c in ".~" else ("W" if _luminance(c) >= 128 else "K") for c in row)
            for row in picture]


def _pack(values, bits):
    """One DIB row: pixel values packed most significant bits first, padded to 32 bits."""
    per_byte = 8 // bits
    out = bytearray()
    for i in range(0, len(values), per_byte):
        byte = 0
        for j, value in enumerate(values[i:i + per_byte]):
            byte |= value << (8 - bits * (j + 1))
        out.append(byte)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def _dib(picture, bits):
    """The image as Windows keeps it: header of twice the height, colours, XOR bits, AND mask."""
    height, width = len(picture), len(picture[0])
    colours = PALETTE if bits == 4 else [PALETTE[0], PALETTE[WHITE]]

    def value(char):
        if char == ".":
            return 0
        if char == "~":
            return (1 << bits) - 1
        return INDEX[char] if bits == 4 else int(INDEX[char] == WHITE)

    xor = b"".join(_pack([value(c) for c in row], bits) for row in reversed(picture))
    mask = b"".join(_pack([int(c in ".~") for c in row], 1) for row in reversed(picture))
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in colours)
    return header + table + xor + mask


def _file(kind, images):
    """images: (picture, bits, the entry's two words: planes and bit count, or the hot spot)."""
    dibs = [_dib(picture, bits) for picture, bits, _ in images]
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for (picture, bits, words), dib in zip(images, dibs):
        out += struct.pack("<BBBBHHII", len(picture[0]), len(picture), 1 << bits, 0, *words,
                           len(dib), offset)
        offset += len(dib)
    return out + b"".join(dibs)


def icon_file(images):
    """An .ico of (picture, bits per pixel) images; bits 4 (16 colours) or 1 (black and white)."""
    return _file(1, [(picture, bits, (1, bits)) for picture, bits in images])


def cursor_file(picture, hot_spot):
    """A black-and-white .cur of one picture with its hot spot (x, y)."""
    return _file(2, [(picture, 1, hot_spot)])


def bitmap_file(picture, bits):
    """A .bmp of one picture (no '.' pixels); bits 4 (16 colours) or 1 (black and white)."""
    height, width = len(picture), len(picture[0])
    colours = PALETTE if bits == 4 else [PALETTE[0], PALETTE[WHITE]]

    def value(char):
        return INDEX[char] if bits == 4 else int(INDEX[char] == WHITE)

    pixels = b"".join(_pack([value(c) for c in row], bits) for row in reversed(picture))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in colours)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 0, 0,
                         len(colours), 0)
    offset = 14 + len(header) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + header + table + pixels
