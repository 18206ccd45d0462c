#!/usr/bin/env python3
"""Reads screenshots in X window dump format.

    xwd_tool.py diff A.xwd B.xwd     prints the mean absolute channel difference (0-255)
    xwd_tool.py differs A.xwd B.xwd  exits 0 when they show different screens (difference > 8)
    xwd_tool.py same A.xwd B.xwd     exits 0 when they show the same screen (difference < 2)
    xwd_tool.py offset A.xwd B.xwd X Y RX RY
                                     prints "DX DY", the centre of the pixels that differ between
                                     the pictures in the rectangle of 2RX x 2RY pixels around
                                     pixel (X, Y), less (X, Y); "none" when none differs there
    xwd_tool.py mean A.xwd           prints the mean brightness (0-255)
    xwd_tool.py png A.xwd OUT.png    writes the picture as PNG

diff and mean read every fourth pixel of every fourth row; enough to tell screens apart.
"""
import struct
import sys
import zlib


def load(path, step=4, box=None):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        sys.exit(f"{path}: not a screenshot ({len(data)} bytes)")
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height = fields[:6]
    byte_order = fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    # 32 bits a pixel, or 24 when xwd composes a display whose windows differ in depth (a
    # window with an alpha channel over the root).
    if bits_per_pixel not in (24, 32):
        sys.exit(f"{path}: {bits_per_pixel} bits per pixel, 24 or 32 expected")
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    start = header_size + 12 * ncolors
    x0, y0, x1, y1 = box if box else (0, 0, width, height)
    samples = []
    for y in range(max(y0, 0), min(y1, height), step):
        row = start + y * bytes_per_line
        for x in range(max(x0, 0), min(x1, width), step):
            p = data[row + size * x: row + size * x + size]
            if len(p) < size:
                sys.exit(f"{path}: truncated")
            value = int.from_bytes(p, order)
            samples.append(tuple((value & mask) >> shift for mask, shift in zip(masks, shifts)))
    return width, height, samples


def write_png(path, width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for r, g, b in pixels[y * width:(y + 1) * width]:
            raw += bytes((r, g, b))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def difference(path_a, path_b):
    wa, ha, a = load(path_a)
    wb, hb, b = load(path_b)
    if (wa, ha) != (wb, hb):
        return 255.0
    total = sum(abs(p - q) for pa, pb in zip(a, b) for p, q in zip(pa, pb))
    return total / (3 * len(a))


def change_offset(path_a, path_b, cx, cy, rx, ry):
    """The centre of the changed pixels around (cx, cy), relative to it, or None. When an object
    moves from (cx, cy) by d, the changed pixels span both its pictures, so the centre lies d / 2
    away (plus whatever the picture's own lopsidedness adds)."""
    box = (cx - rx, cy - ry, cx + rx, cy + ry)
    step = 2
    wa, ha, a = load(path_a, step, box)
    wb, hb, b = load(path_b, step, box)
    if (wa, ha) != (wb, hb):
        return None
    columns = len(range(max(box[0], 0), min(box[2], wa), step))
    xs, ys = [], []
    for i, (pa, pb) in enumerate(zip(a, b)):
        if sum(abs(p - q) for p, q in zip(pa, pb)) > 48:
            xs.append(max(box[0], 0) + step * (i % columns))
            ys.append(max(box[1], 0) + step * (i // columns))
    if not xs:
        return None
    return (min(xs) + max(xs)) // 2 - cx, (min(ys) + max(ys)) // 2 - cy


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "diff":
        print(f"{difference(sys.argv[2], sys.argv[3]):.2f}")
    elif len(sys.argv) == 4 and sys.argv[1] == "differs":
        sys.exit(0 if difference(sys.argv[2], sys.argv[3]) > 8 else 1)
    elif len(sys.argv) == 4 and sys.argv[1] == "same":
        sys.exit(0 if difference(sys.argv[2], sys.argv[3]) < 2 else 1)
    elif len(sys.argv) == 8 and sys.argv[1] == "offset":
        cx, cy, rx, ry = (int(v) for v in sys.argv[4:8])
        offset = change_offset(sys.argv[2], sys.argv[3], cx, cy, rx, ry)
        print("none" if offset is None else f"{offset[0]} {offset[1]}")
    elif len(sys.argv) == 3 and sys.argv[1] == "mean":
        _, _, a = load(sys.argv[2])
        print(f"{sum(sum(p) for p in a) / (3 * len(a)):.2f}")
    elif len(sys.argv) == 4 and sys.argv[1] == "png":
        width, height, pixels = load(sys.argv[2], step=1)
        write_png(sys.argv[3], width, height, pixels)
    else:
        sys.exit(__doc__)


main()
