#!/usr/bin/env python3
"""Draws an SVG icon as PNG files of the given sizes, so the build needs no
image tool.

Usage: render-icon.py ICON.svg OUTPUT_FOLDER SIZE...
Writes OUTPUT_FOLDER/<icon name>-<size>.png for each size.

Only what the project's icon uses is understood: rect (with rx), circle and
polygon, with fill, stroke and stroke-width in #rrggbb or "none"; anything else
stops the script, so the SVG and the PNGs cannot drift apart unnoticed. Edges
are smoothed from each shape's signed distance. Standard library only; the
output is the same, byte for byte, on every run.
"""

import math
import pathlib
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SVG_NS = "{http://www.w3.org/2000/svg}"


def colour(text):
    if text in (None, "none"):
        return None
    if len(text) != 7 or text[0] != "#":
        raise ValueError(f"colour {text!r} is not #rrggbb")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5))


def rounded_rect(x, y, w, h, r):
    cx, cy, hx, hy = x + w / 2, y + h / 2, w / 2 - r, h / 2 - r

    def distance(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return distance, (x, y, x + w, y + h)


def circle(cx, cy, r):
    return (lambda px, py: math.hypot(px - cx, py - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def polygon(points):
    def distance(px, py):
        best = math.inf
        inside = False
        for (ax, ay), (bx, by) in zip(points, points[-1:] + points[:-1]):
            ex, ey, wx, wy = bx - ax, by - ay, px - ax, py - ay
            t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return distance, (min(xs), min(ys), max(xs), max(ys))


def shape(element):
    tag = element.tag.removeprefix(SVG_NS)
    number = lambda name, default=None: float(element.get(name, default))
    if tag == "rect":
        return rounded_rect(number("x", 0), number("y", 0), number("width"), number("height"), number("rx", 0))
    if tag == "circle":
        return circle(number("cx"), number("cy"), number("r"))
    if tag == "polygon":
        values = [float(v) for v in element.get("points").replace(",", " ").split()]
        return polygon(list(zip(values[0::2], values[1::2])))
    raise ValueError(f"element <{tag}> is not supported")


def render(root, size):
    vx, vy, vw, _ = (float(v) for v in root.get("viewBox").split())
    scale = size / vw
    # Premultiplied RGBA, one list per pixel.
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    for element in root:
        distance, (x0, y0, x1, y1) = shape(element)
        fill, stroke = colour(element.get("fill", "#000000")), colour(element.get("stroke"))
        half_stroke = float(element.get("stroke-width", 1)) / 2 if stroke else 0.0
        margin = half_stroke + 1 / scale
        left, top = max(0, int((x0 - margin - vx) * scale)), max(0, int((y0 - margin - vy) * scale))
        right, bottom = min(size, math.ceil((x1 + margin - vx) * scale)), min(size, math.ceil((y1 + margin - vy) * scale))
        for py in range(top, bottom):
            for px in range(left, right):
                d = distance((px + 0.5) / scale + vx, (py + 0.5) / scale + vy) * scale
                pixel = pixels[py * size + px]
                for paint, cover in ((fill, 0.5 - d), (stroke, 0.5 - (abs(d) - half_stroke * scale))):
                    cover = min(max(cover, 0.0), 1.0)
                    if paint and cover > 0:
                        keep = 1 - cover
                        for i in range(3):
                            pixel[i] = paint[i] * cover + pixel[i] * keep
                        pixel[3] = cover + pixel[3] * keep
    return pixels


def png(pixels, size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for r, g, b, a in pixels[y * size:(y + 1) * size]:
            straight = (r / a, g / a, b / a) if a > 0 else (0, 0, 0)
            rows += bytes(round(min(c, 1.0) * 255) for c in straight + (a,))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: render-icon.py ICON.svg OUTPUT_FOLDER SIZE...")
    source = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    root = ET.parse(source).getroot()
    for size in (int(s) for s in sys.argv[3:]):
        (out / f"{source.stem}-{size}.png").write_bytes(png(render(root, size), size))


if __name__ == "__main__":
    main()
