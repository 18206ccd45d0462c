#!/usr/bin/env python3
"""Reads screenshots in X window dump format.

    xwd_tool.py diff A.xwd B.xwd     prints the mean absolute channel difference (0-255)
    xwd_tool.py differs A.xwd B.xwd  exits 0 when they show different screens (difference > 8)
    xwd_tool.py same A.xwd B.xwd     exits 0 when they show the same screen (difference < 2)
    xwd_tool.py differs-at A.xwd B.xwd X Y R
                                     exits 0 when the square of side 2R around pixel (X, Y)
                                     differs (difference > 8 there)
    xwd_tool.py mean A.xwd           prints the mean brightness (0-255)
    xwd_tool.py png A.xwd OUT.png    writes the picture as PNG

diff and mean read every fourth pixel of every fourth row; enough to tell screens apart.
"""
import struct
import sys
import zlib


def load(path, step=4):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height = fields[:6]
    byte_order = fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        sys.exit(f"{path}: {bits_per_pixel} bits per pixel, 32 expected")
    start = header_size + 12 * ncolors
    samples = []
    for y in range(0, height, step):
        row = start + y * bytes_per_line
        for x in range(0, width, step):
            p = data[row + 4 * x: row + 4 * x + 4]
            if len(p) < 4:
                sys.exit(f"{path}: truncated")
            b, g, r = (p[0], p[1], p[2]) if byte_order == 0 else (p[3], p[2], p[1])
            samples.append((r, g, b))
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


def region_difference(path_a, path_b, cx, cy, radius):
    wa, ha, a = load(path_a, step=1)
    wb, hb, b = load(path_b, step=1)
    if (wa, ha) != (wb, hb):
        return 255.0
    total = 0
    count = 0
    for y in range(max(cy - radius, 0), min(cy + radius, ha)):
        for x in range(max(cx - radius, 0), min(cx + radius, wa)):
            pa, pb = a[y * wa + x], b[y * wa + x]
            total += sum(abs(p - q) for p, q in zip(pa, pb))
            count += 3
    return total / count if count else 0.0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "diff":
        print(f"{difference(sys.argv[2], sys.argv[3]):.2f}")
    elif len(sys.argv) == 4 and sys.argv[1] == "differs":
        sys.exit(0 if difference(sys.argv[2], sys.argv[3]) > 8 else 1)
    elif len(sys.argv) == 4 and sys.argv[1] == "same":
        sys.exit(0 if difference(sys.argv[2], sys.argv[3]) < 2 else 1)
    elif len(sys.argv) == 7 and sys.argv[1] == "differs-at":
        cx, cy, radius = (int(v) for v in sys.argv[4:7])
        sys.exit(0 if region_difference(sys.argv[2], sys.argv[3], cx, cy, radius) > 8 else 1)
    elif len(sys.argv) == 3 and sys.argv[1] == "mean":
        _, _, a = load(sys.argv[2])
        print(f"{sum(sum(p) for p in a) / (3 * len(a)):.2f}")
    elif len(sys.argv) == 4 and sys.argv[1] == "png":
        width, height, pixels = load(sys.argv[2], step=1)
        write_png(sys.argv[3], width, height, pixels)
    else:
        sys.exit(__doc__)


main()
