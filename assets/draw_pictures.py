#!/usr/bin/env python3
"""Draws the suite's pictures: light backgrounds for black bold text, the
window icon (a chip with a prime spiral) and the Stop button's sign.

Writes 24-bit RGB PNG files without alpha next to this script, using only the
standard library. No pixel may be pure red (255, 0, 0): the benchmark's main
window uses that colour as its see-through key while it fades in.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
KEY_COLOUR = (255, 0, 0)


# --- PNG output --------------------------------------------------------------

def png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(name, width, height, rows):
    """rows: height bytearrays of width * 3 bytes (R, G, B)."""
    assert len(rows) == height
    raw = bytearray()
    for row in rows:
        assert len(row) == width * 3
        raw.append(0)  # filter: none
        raw += row
    check_no_key_colour(name, rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    data = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def check_no_key_colour(name, rows):
    key = bytes(KEY_COLOUR)
    for y, row in enumerate(rows):
        for x in range(0, len(row), 3):
            if row[x:x + 3] == key:
                raise SystemExit(f"{name}: pure red at ({x // 3}, {y})")


# --- helpers -----------------------------------------------------------------

def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v + 0.5)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def is_prime(n):
    if n < 2:
        return False
    if n % 2 == 0:
        return n == 2
    k = 3
    while k * k <= n:
        if n % k == 0:
            return False
        k += 2
    return True


def ulam_cells(radius):
    """(dx, dy, n) for the square spiral of 1, 2, 3, ... out to radius."""
    x = y = 0
    n = 1
    cells = [(0, 0, 1)]
    step = 1
    moves = [(1, 0), (0, -1), (-1, 0), (0, 1)]
    m = 0
    while step <= 2 * radius + 1:
        for _ in range(2):
            dx, dy = moves[m % 4]
            for _ in range(step):
                x += dx
                y += dy
                n += 1
                if max(abs(x), abs(y)) <= radius:
                    cells.append((x, y, n))
            m += 1
        step += 1
    return cells


# --- backgrounds ---------------------------------------------------------------

def background(name, width, height, top, bottom, spiral_centre, cell):
    """A vertical gradient with fine diagonal hatching and a faint Ulam spiral
    of prime dots; every pixel stays light so black bold text reads well."""
    shade = [[0.0] * width for _ in range(height)]
    # Faint dots on the primes of a square spiral.
    cx, cy = spiral_centre
    radius = int(max(width, height) / cell) + 2
    dot = cell * 0.16
    for dx, dy, n in ulam_cells(radius):
        if not is_prime(n):
            continue
        px = cx + dx * cell
        py = cy + dy * cell
        for y in range(int(py - dot - 1), int(py + dot + 2)):
            if not 0 <= y < height:
                continue
            for x in range(int(px - dot - 1), int(px + dot + 2)):
                if not 0 <= x < width:
                    continue
                d = math.hypot(x - px, y - py)
                cover = max(0.0, min(1.0, dot + 0.5 - d))
                shade[y][x] = max(shade[y][x], cover)
    rows = []
    for y in range(height):
        base = mix(top, bottom, y / (height - 1))
        row = bytearray()
        for x in range(width):
            darken = 14.0 * shade[y][x]
            if (x + y) % 7 == 0:
                darken += 4.0
            # A soft light band across the upper left keeps the picture from
            # looking flat.
            glow = 10.0 * math.exp(-(((x - width * 0.25) / (width * 0.6)) ** 2
                                     + ((y - height * 0.2) / (height * 0.5)) ** 2))
            row += bytes(clamp(c - darken + glow) for c in base)
        rows.append(row)
    write_png(name, width, height, rows)


# --- supersampled drawing for the small pictures -------------------------------

SUB = 4  # samples per pixel along each axis


def render(width, height, shade_at):
    """shade_at(x, y) -> RGB at a point; each pixel averages SUB x SUB samples."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SUB):
                for sx in range(SUB):
                    c = shade_at(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            n = SUB * SUB
            row += bytes(clamp(a / n) for a in acc)
        rows.append(row)
    return rows


def in_rounded_rect(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    qx = min(x - x0, x1 - x)
    qy = min(y - y0, y1 - y)
    if qx >= r or qy >= r:
        return True
    return math.hypot(r - qx, r - qy) <= r


def icon():
    """A processor chip with gold pins whose face shows a prime spiral."""
    size = 64
    backdrop_top = (34, 62, 112)
    backdrop_bottom = (14, 28, 62)
    pin = (214, 172, 70)
    body = (48, 54, 66)
    body_edge = (120, 132, 150)
    lit = (92, 226, 214)
    unlit = (70, 80, 96)
    body_lo, body_hi = 14.0, 50.0
    pin_positions = [19.5 + i * 6.25 for i in range(5)]
    grid = 5
    spacing = (body_hi - body_lo - 8.0) / grid
    dots = {}
    for dx, dy, n in ulam_cells(grid // 2):
        dots[(dx + grid // 2, dy + grid // 2)] = is_prime(n)

    def shade_at(x, y):
        if in_rounded_rect(x, y, body_lo, body_lo, body_hi, body_hi, 3.0):
            if not in_rounded_rect(x, y, body_lo + 1.5, body_lo + 1.5,
                                   body_hi - 1.5, body_hi - 1.5, 2.0):
                return body_edge
            gx = (x - body_lo - 4.0) / spacing
            gy = (y - body_lo - 4.0) / spacing
            ix, iy = int(gx), int(gy)
            if 0 <= ix < grid and 0 <= iy < grid and gx >= 0 and gy >= 0:
                d = math.hypot(gx - ix - 0.5, gy - iy - 0.5)
                if d <= 0.36:
                    return lit if dots[(ix, iy)] else unlit
            return body
        for p in pin_positions:
            along_x = abs(x - p) <= 1.6
            along_y = abs(y - p) <= 1.6
            if along_x and (7.0 <= y < body_lo or body_hi < y <= 57.0):
                return pin
            if along_y and (7.0 <= x < body_lo or body_hi < x <= 57.0):
                return pin
        return mix(backdrop_top, backdrop_bottom, y / size)

    write_png("icona.png", size, size, render(size, size, shade_at))


# 5 x 7 letters of the Stop sign.
LETTERS = {
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
}


def stop_sign():
    """A dark red octagon with a white rim and the word STOP."""
    width, height = 57, 56
    face = (236, 236, 236)      # close to a light button face
    sign = (168, 22, 30)        # dark red, never the key colour
    rim = (250, 250, 250)
    cx, cy = width / 2, height / 2
    outer = 26.5
    inner = 23.0
    sign_in = 21.5
    word = "STOP"
    cols = len(word) * 5 + len(word) - 1
    text_w = 37.0
    text_h = 14.0
    stroke = 0.17
    tx0 = cx - text_w / 2
    ty0 = cy - text_h / 2

    def in_octagon(x, y, r):
        # Regular octagon with flat top and bottom: |u| <= r along the axes
        # and the diagonals.
        dx, dy = abs(x - cx), abs(y - cy)
        return dx <= r and dy <= r and (dx + dy) <= r * math.sqrt(2)

    def filled(col, row):
        if col < 0 or row < 0 or col >= cols or row >= 7:
            return False
        letter, offset = divmod(int(col), 6)
        return offset != 5 and LETTERS[word[letter]][int(row)][offset] == "#"

    def in_text(x, y):
        # Strokes are widened a little beyond their cells so the word reads
        # as bold at this size.
        col = (x - tx0) / text_w * cols
        row = (y - ty0) / text_h * 7
        return any(filled(col + dc, row + dr)
                   for dc in (-stroke, 0.0, stroke) for dr in (-stroke, 0.0, stroke))

    def shade_at(x, y):
        if not in_octagon(x, y, outer):
            return face
        if not in_octagon(x, y, inner):
            return sign
        if not in_octagon(x, y, sign_in):
            return rim
        return rim if in_text(x, y) else sign

    write_png("_stop.png", width, height, render(width, height, shade_at))


def main():
    icon()
    stop_sign()
    background("sfondoz1.png", 480, 572, (236, 242, 250), (214, 226, 240), (400, 80), 24)
    background("sfondoz1v.png", 440, 620, (236, 246, 238), (214, 232, 220), (60, 540), 22)
    background("sfondoz9.png", 680, 780, (248, 244, 234), (230, 222, 204), (560, 120), 26)
    background("sfondoz7.png", 520, 520, (242, 238, 248), (222, 216, 236), (260, 260), 24)
    background("sfondoqrv.png", 1110, 360, (238, 242, 246), (216, 224, 232), (980, 180), 20)


if __name__ == "__main__":
    main()
