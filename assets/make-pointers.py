#!/usr/bin/env python3
"""Writes the program's two pointer files, drawn below as pixel maps:
"HAND-M.CUR" (a pointing hand, Windows cursor format with its hotspot at the
fingertip) and "drag.ico" (an arrow carrying a document, Windows icon format).

Usage: make-pointers.py OUTPUT_FOLDER

Standard library only; the output is the same, byte for byte, on every run.
"""

import pathlib
import struct
import sys

SIZE = 32

# '.' transparent, '#' black, 'o' white, '-' grey, 'g' green.
PALETTE = {
    ".": None,
    "#": (0, 0, 0),
    "o": (255, 255, 255),
    "-": (150, 150, 150),
    "g": (22, 140, 60),
}

# The index finger points straight up; '*' marks the hotspot (drawn black).
HAND = """
......*#..........
.....#oo#.........
.....#oo#.........
.....#oo#.........
.....#oo#.........
.....#oo###.......
.....#oo#oo###....
.....#oo#oo#oo#...
.....#oo#oo#oo###.
.##..#oo#oo#oo#oo#
#oo#.#oo#oo#oo#oo#
#ooo##oo#oo#oo#oo#
#ooooooooooooooo#.
.#oooooooooooooo#.
.#oooooooooooooo#.
..#ooooooooooooo#.
..#ooooooooooooo#.
...#ooooooooooo#..
...#ooooooooooo#..
....#ooooooooo#...
....#ooooooooo#...
....###########...
"""

# The arrow's tip sits at the centre, where an icon used as a pointer has its hotspot.
DRAG = """
.#######........#
.#ooooo##.......##
.#ooooo#o#......#o#
.#ooooo####.....#oo#
.#o---oooo#.....#ooo#
.#oooooooo#.....#oooo#
.#o------o#.....#ooooo#
.#oooooooo#.....#oooooo#
.#o------o#.....#ooooooo#
.#oooooo#######.#oooo#####
.#o----o#ggogg#.#oo#oo#
.#oooooo#ggogg#.#o#.#oo#
.#oooooo#ooooo#.##..#oo#
.########ggogg#.#....#oo#
........#ggogg#......#oo#
........#######.......##
"""


def parse(art, left=0, top=0):
    """Places a pixel map on a transparent 32x32 canvas; returns rows of
    (r, g, b, a) and the position of '*', if any."""
    canvas = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    hotspot = None
    for y, line in enumerate(art.strip("\n").split("\n")):
        for x, ch in enumerate(line):
            if ch == "*":
                hotspot = (left + x, top + y)
                ch = "#"
            colour = PALETTE[ch]
            if colour is not None:
                canvas[top + y][left + x] = colour + (255,)
    return canvas, hotspot


def bitmap(canvas):
    """The image data of one directory entry: a BITMAPINFOHEADER of doubled
    height, 32-bit BGRA rows bottom-up, then the 1-bit AND mask (1 =
    transparent), rows padded to 4 bytes."""
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask = bytearray()
    for row in reversed(canvas):
        bits = 0
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
            bits = (bits << 1) | (a == 0)
        mask += bits.to_bytes(SIZE // 8, "big")
        mask += bytes(-(SIZE // 8) % 4)
    return header + colour + mask


def pointer_file(canvas, kind, field1, field2):
    """A one-image .ico (kind 1; fields: planes, bit count) or .cur (kind 2;
    fields: hotspot x, y) file."""
    image = bitmap(canvas)
    header = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, field1, field2, len(image), 6 + 16)
    return header + entry + image


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-pointers.py OUTPUT_FOLDER")
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)

    hand, (hx, hy) = parse(HAND, left=7, top=2)
    (out / "HAND-M.CUR").write_bytes(pointer_file(hand, 2, hx, hy))

    drag, _ = parse(DRAG, top=16)
    (out / "drag.ico").write_bytes(pointer_file(drag, 1, 1, 32))


if __name__ == "__main__":
    main()
