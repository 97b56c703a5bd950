"""Writes FaceRoom/FaceMask.png: the face-mask oval as a 1280 x 960 RGBA PNG.

White, opaque inside the oval (centre 640,540, radii 300 x 380, the same oval
as FaceRoom/FaceMask.svg), transparent outside, with an anti-aliased rim.
Needs only the Python standard library.
"""
import os
import struct
import zlib

W, H = 1280, 960
CX, CY, RX, RY = 640.0, 540.0, 300.0, 380.0
SUB = 4  # sub-samples per axis on the rim


def inside(x, y):
    dx, dy = (x - CX) / RX, (y - CY) / RY
    return dx * dx + dy * dy <= 1.0


def coverage(px, py):
    # quick test with the pixel's corners; only rim pixels are sub-sampled
    corners = [inside(px + ox, py + oy) for ox in (0, 1) for oy in (0, 1)]
    if all(corners):
        return 255
    dx, dy = (px + 0.5 - CX) / RX, (py + 0.5 - CY) / RY
    if not any(corners) and abs(dx * dx + dy * dy - 1.0) > 0.02:
        return 0
    n = 0
    for i in range(SUB):
        for j in range(SUB):
            if inside(px + (i + 0.5) / SUB, py + (j + 0.5) / SUB):
                n += 1
    return (n * 255 + SUB * SUB // 2) // (SUB * SUB)


def chunk(tag, data):
    c = struct.pack(">I", len(data)) + tag + data
    return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)


def main():
    rows = bytearray()
    for y in range(H):
        rows.append(0)  # filter: none
        for x in range(W):
            a = coverage(x, y)
            rows += bytes((255, 255, 255, a)) if a else b"\x00\x00\x00\x00"
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "FaceRoom", "FaceMask.png")
    with open(out, "wb") as f:
        f.write(png)
    print("wrote", os.path.normpath(out), len(png), "bytes")


if __name__ == "__main__":
    main()
