"""A small line chart written straight to PNG, so the tool needs nothing beyond Python."""

import struct
import zlib

WIDTH, HEIGHT = 900, 420
LEFT, RIGHT, TOP, BOTTOM = 50, 20, 20, 40


def _png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def line_chart(path, xs, series):
    """Plots each (name, rgb, values in 0..1) against xs; grid lines every 0.1 and every 25 levels.
    The legend swatches follow the order of the series."""
    pixels = [[255] * (WIDTH * 3) for _ in range(HEIGHT)]

    def put(x, y, rgb):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][3 * x:3 * x + 3] = rgb

    def sx(x):
        return LEFT + int((x - xs[0]) / max(1, xs[-1] - xs[0]) * (WIDTH - LEFT - RIGHT))

    def sy(v):
        return TOP + int((1 - v) * (HEIGHT - TOP - BOTTOM))

    for tenth in range(11):
        y = sy(tenth / 10)
        for x in range(LEFT, WIDTH - RIGHT):
            put(x, y, (120, 120, 120) if tenth in (0, 10) else (225, 225, 225))
    for level in range(0, xs[-1] + 1, 25):
        x = sx(max(level, xs[0]))
        for y in range(TOP, HEIGHT - BOTTOM + 6):
            put(x, y, (225, 225, 225) if y < HEIGHT - BOTTOM else (120, 120, 120))

    for _, rgb, values in series:
        points = [(sx(x), sy(max(0.0, min(1.0, v)))) for x, v in zip(xs, values)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = max(abs(x1 - x0), abs(y1 - y0), 1)
            for i in range(steps + 1):
                x = x0 + (x1 - x0) * i // steps
                y = y0 + (y1 - y0) * i // steps
                put(x, y, rgb)
                put(x, y + 1, rgb)
    # Legend swatches along the bottom, in series order.
    for i, (_, rgb, _) in enumerate(series):
        for dx in range(30):
            for dy in range(6):
                put(LEFT + i * 60 + dx, HEIGHT - 14 + dy, rgb)
    _png(path, pixels)
