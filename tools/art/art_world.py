"""Ground and wall blocks, world backgrounds and particle textures."""
import math
import random
from svgkit import *


def wave(x0, x1, y, amp, period, phase=0, step=10):
    pts = []
    x = x0
    while x <= x1 + 0.01:
        pts.append((x, y + amp * math.sin(2 * math.pi * x / period + phase)))
        x += step
    return pts


def pl(pts):
    return " L".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)


def scallop(x0, x1, y, depth, period):
    """Bumpy lower edge made of arcs, drawn right to left (so it closes a band)."""
    d = ""
    n = int(round((x1 - x0) / period))
    for i in range(n):
        xa = x1 - i * period
        xb = xa - period
        d += " Q%s,%s %s,%s" % (fmt(float(xa - period / 2)), fmt(float(y + depth)), fmt(float(xb)), fmt(float(y)))
    return d


# ---- ground ----------------------------------------------------------------

def grass(w, h):
    s = Svg(w / 10, h / 10, w, h)
    dirt = s.lin(0, 0, 0, h, [(0, "#a8733f"), (1, "#6e4426")])
    s.add(rect(0, 0, w, h, 0, fill=dirt))
    rnd = random.Random(w)
    for i in range(int(w / 60)):
        x = rnd.uniform(30, w - 30)
        y = rnd.uniform(h * 0.55, h - 20)
        r = rnd.uniform(7, 14)
        s.add(ellipse(x, y, r, r * 0.7, fill="#8a5a32", stroke="#5a3a22", sw=3))
        s.add(ellipse(x - r * 0.2, y - r * 0.25, r * 0.4, r * 0.22, fill="#d0a070", op=0.6))
    top = wave(0, w, 24, 5, w / 2)
    band = "M" + pl(top) + " L%d,70" % w + scallop(0, w, 70, 26, w / round(w / 100)) + " Z"
    s.add(path(band, fill="#7fcf4a"))
    s.add(path("M%d,70" % w + scallop(0, w, 70, 26, w / round(w / 100)), stroke="#3f7a24", sw=6))
    s.add(path("M" + pl(wave(0, w, 38, 4, w / 2)), stroke="#b4ec6e", sw=9, op=0.8))
    s.add(path("M" + pl(top), stroke=OL, sw=12))
    return s


def stone_ground(w, h, wall=False):
    s = Svg(w / 10, h / 10, w, h)
    base = s.lin(0, 0, 0, h, [(0, "#5e4e96"), (1, "#2e2256")])
    s.add(rect(0, 0, w, h, 0, fill=base))
    bw = w / round(w / 250)
    rows = ((0, 100), (100, 200)) if wall else ((26, 108), (112, 200))
    for row, (y0, y1) in enumerate(rows):
        off = 0 if row == 0 else bw / 2
        x = -bw + off
        while x < w + 1:
            g = s.lin(0, y0, 0, y1, [(0, "#8c7cc8"), (1, "#5a4a94")])
            s.add(rect(x + 6, y0 + 4, bw - 12, y1 - y0 - 8, 14, fill=g, stroke="#1a1030", sw=6))
            s.add(rect(x + 20, y0 + 12, bw * 0.4, 8, 4, fill="#ffffff", op=0.2))
            x += bw
    if wall:
        return s
    s.add(path("M0,22 L%d,22" % w, stroke="#1a1030", sw=12))
    s.add(path("M0,30 L%d,30" % w, stroke="#5ff5ff", sw=5, op=0.6))
    return s


def ice_ground(w, h):
    s = Svg(w / 10, h / 10, w, h)
    base = s.lin(0, 0, 0, h, [(0, "#bfeafa"), (1, "#5fa8d0")])
    s.add(rect(0, 0, w, h, 0, fill=base))
    per = w / round(w / 200)
    x = 0
    while x < w:
        s.add(path("M%s,%s L%s,%s L%s,%s Z" % (fmt(x + per * 0.2), fmt(h), fmt(x + per * 0.5), fmt(h * 0.5), fmt(x + per * 0.8), fmt(h)),
                   fill="#ffffff", op=0.25))
        s.add(path("M%s,%s L%s,%s" % (fmt(x + per * 0.15), fmt(h * 0.55), fmt(x + per * 0.45), fmt(h * 0.35)), stroke="#ffffff", sw=8, op=0.6))
        x += per
    top = wave(0, w, 22, 5, w / 2, 1)
    snow = "M" + pl(top) + " L%d,60" % w + scallop(0, w, 60, 30, w / round(w / 125)) + " Z"
    s.add(path(snow, fill="#ffffff"))
    s.add(path("M%d,60" % w + scallop(0, w, 60, 30, w / round(w / 125)), stroke="#1d3c5c", sw=6))
    s.add(path("M" + pl(wave(0, w, 36, 4, w / 2, 1)), stroke="#e0f4ff", sw=8))
    s.add(path("M" + pl(top), stroke="#1d3c5c", sw=12))
    return s


def wall_tile(kind):
    if kind == "stone":
        s = stone_ground(200, 200, wall=True)
    else:
        s = ice_ground(200, 200)
        s.body = s.body[:-4]
    return s


def ice_edge(vertical=False):
    """The ice world's outline as a strip: laid along the sides and bottom of a block of ice tiles
    (and stretched to its length), it draws the dark edge every other piece has."""
    if vertical:
        s = Svg(2, 20, 20, 200)
        s.add(rect(4, 0, 12, 200, 0, fill="#1d3c5c"))
        return s
    s = Svg(20, 2, 200, 20)
    s.add(rect(0, 4, 200, 12, 0, fill="#1d3c5c"))
    return s


def dirt_tile():
    s = Svg(20, 20, 200, 200)
    s.add(rect(0, 0, 200, 200, 0, fill="#7e5030"))
    for x, y, r in ((50, 50, 12), (140, 90, 9), (80, 150, 14), (170, 170, 7)):
        s.add(ellipse(x, y, r, r * 0.7, fill="#8a5a32", stroke="#5a3a22", sw=3))
    return s


# ---- backgrounds -------------------------------------------------------------

# The world backgrounds are designed on a 4.6 x 2.6 u screen (BW x BH) and
# carried on into margins (EX, EY) on every side, 6.8 x 3.0 u in all, so the
# picture reaches the edges of every window from 1:1 (the camera zoomed out
# to 2.93 x 2.93 u) to 32:9 (6.58 x 1.85 u).
BW, BH = 1840, 1040
EX, EY = 440, 80
X0, X1, Y0, Y1 = -EX, BW + EX, -EY, BH + EY


def wide_bg():
    return Svg(680, 300, BW + 2 * EX, BH + 2 * EY, X0, Y0)


def sides(first, last, step, x0=X0, x1=X1):
    """x positions `step` apart continuing a row first..last out to x0 and x1."""
    out = []
    x = first - step
    while x > x0 - step:
        out.append(x)
        x -= step
    x = last + step
    while x < x1 + step:
        out.append(x)
        x += step
    return out


def hills(y, amp, period, phase, col, op=1, x0=X0, x1=X1, bottom=Y1):
    pts = wave(x0, x1, y, amp, period, phase, 20)
    return path("M%d,%d L" % (x0, bottom) + pl(pts) + " L%d,%d Z" % (x1, bottom), fill=col, op=op)


def cloud(x, y, k, op=0.75):
    return group([ellipse(x, y, 90 * k, 40 * k, fill="#ffffff"), circle(x - 40 * k, y - 20 * k, 42 * k, fill="#ffffff"),
                  circle(x + 25 * k, y - 35 * k, 55 * k, fill="#ffffff")], op=op)


def forest_bg():
    s = wide_bg()
    s.add(rect(X0, Y0, X1 - X0, Y1 - Y0, 0, fill=s.lin(0, Y0, 0, Y1, [(0, "#a9dff0"), (0.6, "#d8f0e0"), (1, "#eef6d0")])))
    s.add(circle(1460, 220, 260, fill=s.rad(1460, 220, 260, [(0, "#fff8d0", 0.9), (1, "#fff8d0", 0)])))
    s.add(circle(1460, 220, 90, fill="#fffbe6", op=0.9))
    for x, y, k in ((300, 180, 1.2), (820, 120, 0.9), (1200, 300, 0.8), (1700, 140, 1.0), (-260, 260, 0.9),
                    (2120, 280, 0.85)):
        s.add(cloud(x, y, k))
    s.add(hills(620, 50, 900, 0.5, "#bfe0b8"))
    rnd = random.Random(3)
    side = random.Random(13)
    for i in range(18):
        x = i * 110 + rnd.uniform(-20, 20)
        h = rnd.uniform(140, 220)
        s.add(poly([(x - 45, 700), (x, 700 - h), (x + 45, 700)], fill="#a6d09e"))
    for x in sides(0, 17 * 110, 110):
        x += side.uniform(-20, 20)
        h = side.uniform(140, 220)
        s.add(poly([(x - 45, 700), (x, 700 - h), (x + 45, 700)], fill="#a6d09e"))
    s.add(hills(720, 40, 700, 2.0, "#9ccb90"))

    def tree(x, y):
        s.add(rect(x - 10, y, 20, 80, 6, fill="#a88a66"))
        s.add(circle(x, y - 20, 70, fill="#8cc484"), circle(x - 40, y + 10, 50, fill="#8cc484"), circle(x + 42, y + 8, 52, fill="#84bc7c"))
        s.add(circle(x - 20, y - 45, 26, fill="#a8d8a0", op=0.8))
    for i in range(12):
        tree(80 + i * 160 + rnd.uniform(-30, 30), 760 + rnd.uniform(-10, 20))
    for x in sides(80, 80 + 11 * 160, 160):
        tree(x + side.uniform(-30, 30), 760 + side.uniform(-10, 20))
    s.add(hills(880, 30, 600, 1.0, "#84bd72"))
    for i in range(20):
        x = i * 100 + rnd.uniform(-20, 20)
        s.add(circle(x, 930 + rnd.uniform(-10, 10), rnd.uniform(40, 70), fill="#78b268"))
    for x in sides(0, 19 * 100, 100):
        s.add(circle(x + side.uniform(-20, 20), 930 + side.uniform(-10, 10), side.uniform(40, 70), fill="#78b268"))
    s.add(rect(X0, 960, X1 - X0, Y1 - 960, 0, fill="#6fa860"))
    return s


def void_bg():
    s = wide_bg()
    s.add(rect(X0, Y0, X1 - X0, Y1 - Y0, 0, fill=s.lin(0, Y0, 0, Y1, [(0, "#2a1258"), (0.6, "#1c0c40"), (1, "#120828")])))
    for (x, y, r, col, op) in ((400, 300, 520, "#8a3ad0", 0.45), (1400, 600, 600, "#3a2ad0", 0.35), (1100, 200, 380, "#1ad8ff", 0.22),
                               (300, 850, 420, "#d03aa8", 0.22), (1650, 180, 300, "#1ad8ff", 0.18),
                               (-280, 620, 420, "#3a2ad0", 0.3), (2080, 380, 460, "#8a3ad0", 0.35)):
        s.add(circle(x, y, r, fill=s.rad(x, y, r, [(0, col, op), (1, col, 0)])))
    rnd = random.Random(7)
    for i in range(90):
        x, y = rnd.uniform(0, BW), rnd.uniform(0, BH)
        r = rnd.uniform(1.5, 4.5)
        s.add(circle(x, y, r, fill="#ffffff", op=rnd.uniform(0.3, 0.8)))
    side = random.Random(17)
    for i in range(70):
        x = side.uniform(X0, X1)
        y = side.uniform(Y0, Y1)
        if 0 <= x <= BW and 0 <= y <= BH:
            continue  # the design keeps its own stars
        s.add(circle(x, y, side.uniform(1.5, 4.5), fill="#ffffff", op=side.uniform(0.3, 0.8)))
    for x, y in ((500, 140), (1300, 380), (1700, 760), (-200, 300), (2060, 820)):
        s.add(path(star_d(x, y, 16, 4, 1, 4), fill="#ffffff", op=0.8))
    # ringed planet
    s.add(group([circle(1520, 260, 110, fill=s.lin(0, 150, 0, 370, [(0, "#9a7ae0"), (1, "#4a2a90")])),
                 ellipse(1520, 262, 190, 34, stroke="#5ff5ff", sw=10, op=0.5, tr="rotate(-14 1520 262)")], op=0.6))

    def rock(x, y, k):
        top = [(x - 120 * k, y), (x - 60 * k, y - 30 * k), (x + 40 * k, y - 26 * k), (x + 120 * k, y - 4 * k)]
        bot = [(x + 90 * k, y + 50 * k), (x + 30 * k, y + 120 * k), (x - 10 * k, y + 160 * k), (x - 50 * k, y + 90 * k), (x - 100 * k, y + 40 * k)]
        out = [circle(x, y + 40 * k, 200 * k, fill=s.rad(x, y + 40 * k, 200 * k, [(0, "#1ad8ff", 0.25), (1, "#1ad8ff", 0)]))]
        out.append(path(round_poly_d(top + bot, 12 * k), fill="#3a2a6a"))
        out.append(path(round_poly_d(top + [(x + 110 * k, y + 20 * k), (x - 110 * k, y + 24 * k)], 10 * k), fill="#6a58a8"))
        for cx, h in ((x - 40 * k, 60), (x + 10 * k, 90), (x + 60 * k, 50)):
            out.append(poly([(cx - 14 * k, y - 20 * k), (cx, y - 20 * k - h * k), (cx + 14 * k, y - 20 * k)], fill="#5ff5ff", op=0.75))
        return group(out, op=0.55)
    for x, y, k in ((260, 520, 0.9), (880, 760, 0.7), (1280, 860, 1.0), (1640, 520, 0.6), (640, 300, 0.45),
                    (-230, 820, 0.8), (2030, 640, 0.75), (2150, 180, 0.4)):
        s.add(rock(x, y, k))
    return s


def ice_bg():
    s = wide_bg()
    s.add(rect(X0, Y0, X1 - X0, Y1 - Y0, 0, fill=s.lin(0, Y0, 0, Y1, [(0, "#cfeafa"), (0.7, "#eef8ff"), (1, "#f8fcff")])))
    s.add(circle(380, 240, 220, fill=s.rad(380, 240, 220, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])))
    peaks = [(X0, 520), (-240, 360), (-90, 600), (0, 700), (180, 420), (330, 560), (560, 300), (780, 580), (980, 380),
             (1200, 600), (1420, 330), (1640, 520), (1840, 420), (1990, 610), (2140, 350), (X1, 540), (X1, Y1), (X0, Y1)]
    s.add(poly(peaks, fill="#b4d6ec"))
    for (x, y) in ((180, 420), (560, 300), (980, 380), (1420, 330), (-240, 360), (2140, 350)):
        s.add(poly([(x - 70, y + 90), (x, y), (x + 70, y + 90), (x + 35, y + 70), (x, y + 100), (x - 30, y + 72)], fill="#ffffff"))
    s.add(hills(720, 40, 800, 0.3, "#d6ebf8"))
    rnd = random.Random(11)
    side = random.Random(19)

    def pine(x, y, h):
        s.add(poly([(x - 50, y), (x, y - h), (x + 50, y)], fill="#9fc8e0"))
        s.add(poly([(x - 22, y - h * 0.55), (x, y - h), (x + 22, y - h * 0.55), (x, y - h * 0.62)], fill="#ffffff"))
    for i in range(14):
        x = 60 + i * 135 + rnd.uniform(-20, 20)
        y = 800 + rnd.uniform(-20, 20)
        pine(x, y, rnd.uniform(150, 210))
    for x in sides(60, 60 + 13 * 135, 135):
        pine(x + side.uniform(-20, 20), 800 + side.uniform(-20, 20), side.uniform(150, 210))
    s.add(hills(880, 25, 600, 1.4, "#eaf5fc"))
    s.add(rect(X0, 950, X1 - X0, Y1 - 950, 0, fill="#f4faff"))
    # icicles along the top
    x = X0
    while x < X1:
        w = rnd.uniform(30, 60)
        h = rnd.uniform(50, 150)
        s.add(poly([(x, Y0), (x + w, Y0), (x + w * 0.5, Y0 + h)], fill="#e6f6ff", op=0.85))
        s.add(poly([(x + w * 0.2, Y0), (x + w * 0.4, Y0), (x + w * 0.5, Y0 + h * 0.8)], fill="#ffffff", op=0.8))
        x += w * 0.9
    s.add(rect(X0, Y0, X1 - X0, 18, 0, fill="#ffffff", op=0.9))
    for i in range(70):
        s.add(circle(rnd.uniform(0, BW), rnd.uniform(100, 1000), rnd.uniform(3, 8), fill="#ffffff", op=0.8))
    for i in range(40):
        x = side.uniform(X0, X1)
        if 0 <= x <= BW:
            continue
        s.add(circle(x, side.uniform(40, 1080), side.uniform(3, 8), fill="#ffffff", op=0.8))
    return s


def menu_bg():
    # Designed on a 2160 x 1080 screen (2:1) and carried on to 3840 x 1440, so
    # it reaches the edges of a 32:9 window and of a square one.
    W, H = 2160, 1080
    MX, MY = 840, 180
    x0, x1, y0, y1 = -MX, W + MX, -MY, H + MY
    s = Svg(W + 2 * MX, H + 2 * MY, W + 2 * MX, H + 2 * MY, x0, y0)
    s.add(rect(x0, y0, x1 - x0, y1 - y0, 0, fill=s.rad(W / 2, 420, 2100, [(0, "#8ee6f0"), (0.37, "#4ab8d8"), (0.62, "#2a86b8"), (1, "#1f6e9e")])))
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11)
        R = 3000
        s.add(poly([(W / 2, 420), (W / 2 + R * math.cos(a0), 420 + R * math.sin(a0)), (W / 2 + R * math.cos(a1), 420 + R * math.sin(a1))],
                   fill="#ffffff", op=0.08))
    for x, y, k in ((300, 220, 1.3), (1850, 260, 1.1), (1500, 120, 0.8), (620, 120, 0.7), (-420, 180, 1.0),
                    (2620, 200, 1.2), (-160, -40, 0.8), (2420, -60, 0.7)):
        s.add(cloud(x, y, k, 0.85))
    s.add(path("M%d,%d L" % (x0, y1) + pl(wave(x0, x1, 800, 40, 1100, 0.3, 20)) + " L%d,%d Z" % (x1, y1), fill="#8fd870"))
    rnd = random.Random(5)
    side = random.Random(15)

    def tree(x):
        y = 800 + 40 * math.sin(2 * math.pi * x / 1100 + 0.3)
        s.add(rect(x - 12, y - 20, 24, 70, 8, fill="#8a5a32", stroke=OL, sw=8))
        s.add(circle(x, y - 60, 70, fill="#5fb84a", stroke=OL, sw=8), circle(x - 20, y - 80, 26, fill="#8ee070", op=0.8))
    for i in range(10):
        tree(100 + i * 220 + rnd.uniform(-30, 30))
    for x in sides(100, 100 + 9 * 220, 220, x0, x1):
        tree(x + side.uniform(-30, 30))
    s.add(path("M%d,%d L" % (x0, y1) + pl(wave(x0, x1, 900, 30, 800, 2.0, 20)) + " L%d,%d Z" % (x1, y1), fill="#6cc04e", stroke=OL, sw=10))
    s.add(path("M%d,%d L" % (x0, y1) + pl(wave(x0, x1, 1000, 20, 700, 0.8, 20)) + " L%d,%d Z" % (x1, y1), fill="#4e9a3a"))
    return s


# ---- particles ----------------------------------------------------------------

def particle(kind):
    s = Svg(8, 8, 160, 160)
    c = 80
    if kind == "spark":
        s.add(circle(c, c, 80, fill=s.rad(c, c, 80, [(0, "#ffffff"), (0.3, "#fff0a0", 0.8), (1, "#ffb020", 0)])))
        s.add(path(star_d(c, c, 76, 12, 4, 4), fill="#ffffff"))
    elif kind == "smoke":
        g = s.rad(70, 64, 90, [(0, "#ffffff", 0.95), (0.7, "#dcdcdc", 0.8), (1, "#bcbcbc", 0)])
        s.add(circle(60, 90, 48, fill=g), circle(100, 88, 44, fill=g), circle(80, 58, 50, fill=g))
    elif kind == "wood_splinter":
        s.add(path("M20,110 L120,40 L140,52 L60,120 Z", fill="#d89a55", stroke=OL, sw=10))
        s.add(path("M40,104 L118,50", stroke="#f0c084", sw=6))
    elif kind == "stone_chip":
        s.add(path(round_poly_d([(30, 70), (80, 24), (134, 52), (122, 120), (56, 134)], 10), fill="#a59fbb", stroke="#2c2540", sw=10))
        s.add(path("M52,70 L82,44", stroke="#ffffff", sw=8, op=0.5))
    elif kind == "ice_shard":
        s.add(path("M80,10 L126,70 L90,150 L40,84 Z", fill="#c8f0ff", stroke="#1d3c5c", sw=9))
        s.add(path("M80,20 L64,82 L90,140", stroke="#ffffff", sw=7, op=0.8))
    elif kind == "star_sparkle":
        s.add(circle(c, c, 60, fill=s.rad(c, c, 60, [(0, "#fff8b0", 0.9), (1, "#ffd23f", 0)])))
        s.add(path(star_d(c, c, 74, 16, 4, 4), fill="#fff27a", stroke="#f79a1e", sw=5))
        s.add(circle(c, c, 12, fill="#ffffff"))
    elif kind == "dust":
        s.add(circle(c, c, 78, fill=s.rad(c, c, 78, [(0, "#e8d8b8", 0.9), (1, "#c8b090", 0)])))
    elif kind == "glow":
        s.add(circle(c, c, 80, fill=s.rad(c, c, 80, [(0, "#ffffff"), (0.35, "#ffffff", 0.6), (1, "#ffffff", 0)])))
    elif kind == "leaf":
        s.add(path("M20,130 Q20,40 130,24 Q140,120 20,130 Z", fill="#7fcf4a", stroke=OL, sw=9))
        s.add(path("M26,124 Q70,80 118,36", stroke="#3f7a24", sw=6))
    elif kind == "goo":
        s.add(path(round_poly_d(star_pts(c, c, 76, 44, 7), 14), fill="#8ed05a", stroke=OL, sw=9))
        s.add(circle(62, 62, 12, fill="#ffffff", op=0.6))
    elif kind == "explosion":
        s.add(circle(c, c, 80, fill=s.rad(c, c, 80, [(0, "#ffffff"), (0.3, "#ffe070"), (0.7, "#ff7a1a", 0.9), (1, "#d8301a", 0)])))
        s.add(path(round_poly_d(star_pts(c, c, 70, 42, 9), 6), fill="#ffd23f", op=0.85))
        s.add(circle(c, c, 30, fill="#ffffff", op=0.9))
    elif kind == "ring":
        s.add(circle(c, c, 64, stroke="#ffffff", sw=14))
        s.add(circle(c, c, 64, stroke="#ffffff", sw=30, op=0.25))
    elif kind == "portal_swirl":
        for i, col in enumerate(("#c45cff", "#5ff5ff", "#ffffff")):
            s.add(path("M80,20 A60,60 0 0 1 140,80", stroke=col, sw=14 - i * 3, tr="rotate(%d 80 80)" % (i * 120)))
        s.add(circle(c, c, 16, fill="#ffffff", op=0.8))
    elif kind == "confetti":
        s.add(rect(40, 60, 80, 40, 8, fill="#ffffff", stroke=OL, sw=8, tr="rotate(-20 80 80)"))
    elif kind == "snowflake":
        for a in (0, 60, 120):
            s.add(path("M80,12 L80,148 M80,36 L64,22 M80,36 L96,22 M80,124 L64,138 M80,124 L96,138", stroke="#ffffff", sw=9,
                       tr="rotate(%d 80 80)" % a))
    return s


PARTICLES = {
    "spark": "white-hot four-point spark with a warm glow",
    "smoke": "soft white smoke puff (tint grey)",
    "wood_splinter": "wooden splinter with outline",
    "stone_chip": "violet-grey stone chip",
    "ice_shard": "pale-blue ice shard with a shine",
    "star_sparkle": "yellow four-point star sparkle",
    "dust": "soft beige dust blob",
    "glow": "white radial glow (tint to any colour)",
    "leaf": "green leaf (forest broken boxes)",
    "goo": "green zombie goo splat (tint per zombie)",
    "explosion": "orange explosion flash",
    "ring": "white shock ring (scale up and fade)",
    "portal_swirl": "violet/cyan swirl for portal teleports",
    "snowflake": "white snowflake",
    "confetti": "white confetti strip with outline (tint per particle)",
}


def make():
    save("Textures/Ground/grass_ground", grass(1000, 200), "1.0 x 0.2 u", "Forest ground: grass-topped dirt strip, tiles seamlessly along x")
    save("Textures/Ground/grass_tile", grass(200, 200), "0.2 x 0.2 u", "Forest ground tile: grass-topped dirt, tiles along x")
    save("Textures/Ground/dirt_tile", dirt_tile(), "0.2 x 0.2 u", "Plain dirt fill to stack under the grass tiles")
    save("Textures/Ground/stone_wall_tile", wall_tile("stone"), "0.2 x 0.2 u", "Portal-world wall tile: violet bricks without the top edge, tiles both ways")
    save("Textures/Ground/ice_wall_tile", wall_tile("ice"), "0.2 x 0.2 u", "Ice-world wall tile: ice without the snow cap, tiles both ways")
    save("Textures/Ground/stone_ground", stone_ground(1000, 200), "1.0 x 0.2 u", "Portal-world ground: violet stone bricks with a cyan glow line, tiles along x")
    save("Textures/Ground/stone_tile", stone_ground(200, 200), "0.2 x 0.2 u", "Portal-world ground tile, tiles along x")
    save("Textures/Ground/ice_edge", ice_edge(), "0.2 x 0.02 u", "Ice-world outline strip (0.012 u dark line across the middle) for the sides and bottom of ice blocks; stretch along x")
    save("Textures/Ground/ice_edge_v", ice_edge(True), "0.02 x 0.2 u", "The same outline strip upright, for the sides of ice blocks; stretch along y")
    save("Textures/Ground/ice_ground", ice_ground(1000, 200), "1.0 x 0.2 u", "Ice-world ground: ice block with a snow cap, tiles along x")
    save("Textures/Ground/ice_tile", ice_ground(200, 200), "0.2 x 0.2 u", "Ice-world ground tile, tiles along x")
    save("Textures/Backgrounds/ForestBackground", forest_bg(), "6.8 x 3.0 u", "Forest world background (levels 1-24): sky, sun, clouds, hills, trees; low contrast; covers 1:1 to 32:9")
    save("Textures/Backgrounds/VoidBackground", void_bg(), "6.8 x 3.0 u", "Portal world background (25-48): violet nebula, cyan glows, ringed planet, floating crystal rocks; covers 1:1 to 32:9")
    save("Textures/Backgrounds/IceBackground", ice_bg(), "6.8 x 3.0 u", "Ice world background (49-72): pale sky, snowy peaks, snowy pines, icicles, snow; covers 1:1 to 32:9")
    save("Textures/Backgrounds/MenuBackground", menu_bg(), "3840 x 1440 px (UI)", "Menu background: teal sunburst sky, clouds, green hills with trees (designed at 2160 x 1080, carried on to cover 1:1 to 32:9)")
    for k, d in PARTICLES.items():
        save("Textures/Particles/" + k, particle(k), "0.08 x 0.08 u", "Particle: " + d)
