"""Interface art for the 1920 x 1080 reference screen, the logo and the application icon."""
import math
from svgkit import *

COLS = {
    "green": ("#8ee85a", "#3aa02a", "#2a7a1e"),
    "orange": ("#ffbf5a", "#ee6e1e", "#b84a10"),
    "blue": ("#7ad8ff", "#2a88d8", "#1a5a9a"),
    "red": ("#ff8a7a", "#d8342a", "#9a1e18"),
    "purple": ("#d0a8ff", "#8050d8", "#5a30a0"),
    "yellow": ("#ffe680", "#f5aa1e", "#b87a10"),
    "teal": ("#7af0e0", "#1ab0a0", "#0a7a70"),
    "grey": ("#d0d8e0", "#7a8894", "#505c68"),
}

# glyphs in a -50..50 box: (kind, data, width) with kind "fill" or "line" or "dark" (dark fill, no outline)
GLYPHS = {
    "play": [("fill", round_poly_d([(-20, -32), (34, 0), (-20, 32)], 8), 0)],
    "next": [("fill", round_poly_d([(-30, -28), (14, 0), (-30, 28)], 7), 0), ("fill", round_poly_d([(18, -28), (32, -28), (32, 28), (18, 28)], 4), 0)],
    "retry": [("line", "M26,12 A28,28 0 1 1 20,-22", 13), ("fill", round_poly_d([(31, -35), (35, -6), (8, -14)], 4), 0)],
    "sound": [("fill", round_poly_d([(-36, -12), (-20, -12), (0, -30), (0, 30), (-20, 12), (-36, 12)], 4), 0),
              ("line", "M12,-12 Q20,0 12,12", 9), ("line", "M22,-24 Q38,0 22,24", 9)],
    "mute": [("fill", round_poly_d([(-36, -12), (-20, -12), (0, -30), (0, 30), (-20, 12), (-36, 12)], 4), 0),
             ("line", "M12,-14 L36,14 M36,-14 L12,14", 10)],
    "home": [("fill", round_poly_d([(-34, 0), (0, -32), (34, 0), (24, 0), (24, 30), (-24, 30), (-24, 0)], 5), 0),
             ("dark", round_poly_d([(-8, 30), (-8, 8), (8, 8), (8, 30)], 3), 0)],
    "list": [("line", "M-26,-20 L26,-20 M-26,0 L26,0 M-26,20 L26,20", 12)],
    "share": [("line", "M-20,0 L20,-20 M-20,0 L20,22", 8), ("fill", "M-34,0 a14,14 0 1 0 28,0 a14,14 0 1 0 -28,0 Z", 0),
              ("fill", "M8,-22 a13,13 0 1 0 26,0 a13,13 0 1 0 -26,0 Z", 0), ("fill", "M8,22 a13,13 0 1 0 26,0 a13,13 0 1 0 -26,0 Z", 0)],
    "close": [("line", "M-22,-22 L22,22 M22,-22 L-22,22", 15)],
    "star": [("fill", star_d(0, 3, 38, 17, 4), 0)],
    "more": [("fill", round_poly_d([(-30, -30), (-4, -30), (-4, -4), (-30, -4)], 6), 0), ("fill", round_poly_d([(4, -30), (30, -30), (30, -4), (4, -4)], 6), 0),
             ("fill", round_poly_d([(-30, 4), (-4, 4), (-4, 30), (-30, 30)], 6), 0), ("fill", round_poly_d([(4, 4), (30, 4), (30, 30), (4, 30)], 6), 0)],
    "power": [("line", "M-18,-20 A28,28 0 1 0 18,-20", 11), ("line", "M0,-34 L0,-4", 11)],
    "face": [("line", "M0,-32 A32,32 0 1 1 -0.1,-32", 8), ("fill", "M-18,-8 a6,7 0 1 0 12,0 a6,7 0 1 0 -12,0 Z", 0),
             ("fill", "M6,-8 a6,7 0 1 0 12,0 a6,7 0 1 0 -12,0 Z", 0), ("line", "M-16,10 Q0,24 16,10", 7)],
    "left": [("line", "M10,-28 L-16,0 L10,28", 16)],
    "right": [("line", "M-10,-28 L16,0 L-10,28", 16)],
    "back": [("line", "M-24,0 L26,0", 13), ("line", "M-2,-24 L-26,0 L-2,24", 13)],
    "check": [("line", "M-26,2 L-8,20 L26,-20", 15)],
    "camera": [("fill", round_poly_d([(-36, -18), (-14, -18), (-8, -28), (8, -28), (14, -18), (36, -18), (36, 26), (-36, 26)], 6), 0),
               ("dark", "M-15,4 a15,15 0 1 0 30,0 a15,15 0 1 0 -30,0 Z", 0), ("fill", "M-7,4 a7,7 0 1 0 14,0 a7,7 0 1 0 -14,0 Z", 0)],
    "lock": [("line", "M-14,-8 L-14,-18 A14,14 0 0 1 14,-18 L14,-8", 10), ("fill", round_poly_d([(-26, -8), (26, -8), (26, 28), (-26, 28)], 6), 0),
             ("dark", "M-5,6 a5,5 0 1 0 10,0 a5,5 0 1 0 -10,0 Z", 0)],
    "hair": [("fill", "M-32,14 C-36,-20 -18,-34 0,-34 C18,-34 36,-20 32,14 L22,14 C20,0 14,-8 6,-10 C-6,-4 -16,-6 -22,-12 C-24,-4 -22,4 -22,14 Z", 0)],
    "pause": [("fill", round_poly_d([(-24, -30), (-6, -30), (-6, 30), (-24, 30)], 5), 0),
              ("fill", round_poly_d([(6, -30), (24, -30), (24, 30), (6, 30)], 5), 0)],
    "gear": [("fill", gear_d(0, 0, 36, 27, 8, 0.5, 0), 0), ("dark", "M-11,0 a11,11 0 1 0 22,0 a11,11 0 1 0 -22,0 Z", 0)],
    "minus": [("line", "M-24,0 L24,0", 16)],
    "plus": [("line", "M-24,0 L24,0 M0,-24 L0,24", 16)],
    "fullscreen": [("line", "M-30,-12 L-30,-30 L-12,-30 M12,-30 L30,-30 L30,-12 M30,12 L30,30 L12,30 M-12,30 L-30,30 L-30,12", 11)],
    "palette": [("fill", "M0,-32 C24,-32 36,-16 36,0 C36,14 24,14 16,12 C8,10 4,18 8,24 C10,30 4,34 -4,32 C-24,30 -36,16 -36,0 C-36,-18 -20,-32 0,-32 Z", 0),
                ("dark", "M-22,-4 a6,6 0 1 0 12,0 a6,6 0 1 0 -12,0 Z", 0), ("dark", "M-10,-20 a6,6 0 1 0 12,0 a6,6 0 1 0 -12,0 Z", 0),
                ("dark", "M10,-16 a6,6 0 1 0 12,0 a6,6 0 1 0 -12,0 Z", 0)],
}


def glyph(name, cx, cy, k, col="#ffffff", olw=None):
    tr = "translate(%s,%s) scale(%s)" % (fmt(cx), fmt(cy), fmt(k))
    olw = olw if olw is not None else 12
    back, front = [], []
    for kind, d, w in GLYPHS[name]:
        if kind == "fill":
            back.append(path(d, fill=OL, stroke=OL, sw=olw))
            front.append(path(d, fill=col))
        elif kind == "line":
            back.append(path(d, stroke=OL, sw=w + olw))
            front.append(path(d, stroke=col, sw=w))
        else:
            front.append(path(d, fill="#4a3a30"))
    return group(back + front, tr=tr)


def round_button(size, col, name):
    s = Svg(size, size, 200, 200)
    light, mid, dark = COLS[col]
    s.add(circle(100, 106, 92, fill=dark, stroke=OL, sw=12))
    g = s.lin(0, 10, 0, 180, [(0, light), (1, mid)])
    s.add(circle(100, 96, 86, fill=g, stroke=OL, sw=12))
    s.add(path("M40,74 A64,60 0 0 1 160,74 Q100,56 40,74 Z", fill="#ffffff", op=0.4))
    s.add(glyph(name, 100, 98, 1.25))
    return s


def pill_button(w, h, col, name):
    s = Svg(w, h, w, h)
    light, mid, dark = COLS[col]
    sw = h * 0.06
    s.add(rect(sw, sw * 1.6, w - 2 * sw, h - 2.2 * sw, (h - 2 * sw) / 2, fill=dark, stroke=OL, sw=sw))
    g = s.lin(0, 0, 0, h, [(0, light), (1, mid)])
    s.add(rect(sw, sw / 2 + 1, w - 2 * sw, h - 2.6 * sw, (h - 2.6 * sw) / 2, fill=g, stroke=OL, sw=sw))
    s.add(rect(h * 0.35, h * 0.16, w - h * 0.7, h * 0.16, h * 0.08, fill="#ffffff", op=0.4))
    s.add(glyph(name, w / 2, h * 0.47, h / 105.0))
    return s


def panel(w, h, title=True, col="#fff3d8", col2="#f2d2a0", edge="#c88a4a"):
    s = Svg(w, h, w, h)
    sw = 14
    s.add(rect(sw, sw + 10, w - 2 * sw, h - 2 * sw - 10, 48, fill="#000000", op=0.25))
    g = s.lin(0, 0, 0, h, [(0, col), (1, col2)])
    s.add(rect(sw / 2, sw / 2, w - sw, h - sw - 10, 48, fill=edge, stroke=OL, sw=sw))
    s.add(rect(sw * 2.2, sw * 2.2, w - sw * 4.4, h - sw * 4.4 - 10, 34, fill=g, stroke=OL, sw=sw * 0.5))
    s.add(rect(sw * 3.4, sw * 3.2, w - sw * 6.8, 14, 7, fill="#ffffff", op=0.6))
    for x, y in ((sw * 1.4, sw * 1.4), (w - sw * 1.4, sw * 1.4), (sw * 1.4, h - sw * 1.4 - 10), (w - sw * 1.4, h - sw * 1.4 - 10)):
        s.add(circle(x, y, 7, fill="#ffe0a0", stroke=OL, sw=4))
    if title:
        rw, rh = w * 0.72, 110
        x0 = (w - rw) / 2
        s.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (fmt(x0 - 40), fmt(-0 + 30), fmt(x0 + 10), fmt(30), fmt(x0 + 10), fmt(30 + rh * 0.8),
                                                     fmt(x0 - 40), fmt(30 + rh * 0.8)), fill="#b83a1e", stroke=OL, sw=10))
        s.add(path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (fmt(x0 + rw + 40), fmt(30), fmt(x0 + rw - 10), fmt(30), fmt(x0 + rw - 10),
                                                     fmt(30 + rh * 0.8), fmt(x0 + rw + 40), fmt(30 + rh * 0.8)), fill="#b83a1e", stroke=OL, sw=10))
        rg = s.lin(0, 10, 0, 10 + rh, [(0, "#ff8a5a"), (1, "#e0482a")])
        s.add(rect(x0, 10, rw, rh, 28, fill=rg, stroke=OL, sw=10))
        s.add(rect(x0 + 24, 22, rw - 48, 14, 7, fill="#ffffff", op=0.4))
    return s


def ribbon(w, h):
    s = Svg(w, h, w, h)
    rg = s.lin(0, 0, 0, h, [(0, "#ff8a5a"), (1, "#e0482a")])
    s.add(poly([(8, h * 0.3), (w * 0.14, h * 0.3), (w * 0.14, h * 0.95), (8, h * 0.95), (w * 0.06, h * 0.62)], fill="#b83a1e", stroke=OL, sw=10))
    s.add(poly([(w - 8, h * 0.3), (w * 0.86, h * 0.3), (w * 0.86, h * 0.95), (w - 8, h * 0.95), (w * 0.94, h * 0.62)], fill="#b83a1e", stroke=OL, sw=10))
    s.add(rect(w * 0.1, 8, w * 0.8, h * 0.78, h * 0.2, fill=rg, stroke=OL, sw=10))
    s.add(rect(w * 0.14, 20, w * 0.72, 12, 6, fill="#ffffff", op=0.4))
    return s


def star_icon(size, filled):
    s = Svg(size, size, 200, 200)
    if filled:
        g = s.lin(0, 0, 0, 200, [(0, "#fff27a"), (0.5, "#ffd23f"), (1, "#f79a1e")])
        s.add(path(star_d(100, 108, 92, 44, 10), fill="#b86a10", stroke=OL, sw=12))
        s.add(path(star_d(100, 100, 92, 44, 10), fill=g, stroke=OL, sw=12))
        s.add(path(star_d(100, 112, 56, 27, 5), fill="#f08a10", op=0.25))
        s.add(shine(74, 78, 16, 9, 0.8, -40))
    else:
        s.add(path(star_d(100, 104, 92, 44, 10), fill="#5a4a5a", stroke=OL, sw=12, op=0.9))
        s.add(path(star_d(100, 110, 58, 28, 6), fill="#3a2e3a", op=0.5))
    return s


def level_button(locked=False):
    s = Svg(150, 150, 200, 200)
    light, mid, dark = COLS["grey"] if locked else ("#fff6d8", "#ffd27a", "#d8902a")
    s.add(rect(8, 16, 184, 176, 40, fill=dark, stroke=OL, sw=12))
    g = s.lin(0, 0, 0, 180, [(0, light), (1, mid)])
    s.add(rect(8, 8, 184, 168, 40, fill=g, stroke=OL, sw=12))
    s.add(rect(30, 22, 140, 16, 8, fill="#ffffff", op=0.55))
    if locked:
        s.add(glyph("lock", 100, 90, 1.3))
    return s


def wide_pill(w, h, col, icon=None):
    s = Svg(w, h, w, h)
    light, mid, dark = COLS[col]
    sw = 10
    g = s.lin(0, 0, 0, h, [(0, light), (1, mid)])
    s.add(rect(sw / 2, sw / 2, w - sw, h - sw, (h - sw) / 2, fill=g, stroke=OL, sw=sw, op=0.95))
    s.add(rect(h * 0.4, h * 0.14, w - h * 0.8, h * 0.14, h * 0.07, fill="#ffffff", op=0.4))
    if icon == "star":
        s.add(group([path(star_d(0, 3, 38, 17, 4), fill="#ffd23f", stroke=OL, sw=8)], tr="translate(%s,%s) scale(%s)" % (fmt(h * 0.52), fmt(h * 0.5), fmt(h / 110))))
    return s


# ---- logo ---------------------------------------------------------------------------

LOGO_STROKES = [
    "M62,48 L62,222", "M62,48 L104,48 C152,48 152,132 104,132 L62,132", "M62,132 L112,132 C168,132 168,222 112,222 L62,222",
    "M196,126 L196,222", "M196,166 C204,128 232,118 256,128",
    "M282,132 L282,222",
    "M386,134 C366,114 316,114 316,146 C316,176 386,166 386,196 C386,232 326,232 308,212",
    "M494,168 a44,46 0 1 0 -88,0 a44,46 0 1 0 88,0", "M494,126 L494,244 L512,238",
    "M534,126 L534,186 C534,234 600,234 600,186 L600,126", "M600,186 L600,222",
    "M636,172 L712,172 C714,132 684,122 672,122 C646,122 632,146 632,172 C632,206 654,224 676,224 C694,224 706,216 714,206",
    "M750,40 L750,200 C750,218 760,224 774,222",
]


def logo():
    s = Svg(900, 300, 900, 300)
    tr = "translate(48,8)"
    sh = group([path(d, stroke=OL, sw=76) for d in LOGO_STROKES], tr="translate(48,16)", op=0.35)
    outline = group([path(d, stroke=OL, sw=72) for d in LOGO_STROKES], tr=tr)
    g = s.lin(0, 40, 0, 260, [(0, "#fff27a"), (0.45, "#ffc83a"), (1, "#ff7a1a")])
    fill = group([path(d, stroke=g, sw=44) for d in LOGO_STROKES], tr=tr)
    hi = group([path(d, stroke="#ffffff", sw=8, op=0.4) for d in LOGO_STROKES], tr="translate(45,4)")
    s.add(sh, outline, fill, hi)
    # the dot of the i is a little saw blade
    cx, cy = 282 + 48, 76 + 8
    sg = s.rad(cx - 10, cy - 10, 50, [(0, "#ffffff"), (0.4, "#dfe6ee"), (1, "#8b98a6")])
    s.add(path(saw_d(cx, cy, 40, 30, 10), fill=sg, stroke=OL, sw=10))
    s.add(circle(cx, cy, 12, fill="#ff6a3d", stroke=OL, sw=6))
    # sparkles
    for x, y, r in ((40, 40, 18), (860, 250, 16), (845, 60, 12)):
        s.add(path(star_d(x, y, r, r * 0.3, 1, 4), fill="#ffffff", stroke=OL, sw=4))
    return s


def icon():
    s = Svg(256, 256, 256, 256)
    bg = s.lin(0, 0, 0, 256, [(0, "#8ee6f0"), (1, "#3aa0c8")])
    s.add(rect(4, 4, 248, 248, 56, fill=bg, stroke=OL, sw=8))
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        s.add(poly([(128, 128), (128 + 200 * math.cos(a0), 128 + 200 * math.sin(a0)), (128 + 200 * math.cos(a1), 128 + 200 * math.sin(a1))],
                   fill="#ffffff", op=0.1))
    s.add(path("M8,200 Q70,170 128,190 Q190,210 248,180 L248,196 Q248,248 196,248 L60,248 Q8,248 8,196 Z", fill="#6cc04e", stroke=OL, sw=6))
    # crate
    s.add(rect(120, 120, 96, 96, 14, fill=s.lin(0, 120, 0, 216, [(0, "#e0a460"), (1, "#b87338")]), stroke=OL, sw=7))
    s.add(rect(136, 136, 64, 64, 6, fill="#9a5f2e", stroke=OL, sw=4))
    s.add(path("M140,188 L188,140 L196,148 L148,196 Z", fill="#d89a55", stroke=OL, sw=4))
    # saw
    sg = s.rad(70, 70, 80, [(0, "#ffffff"), (0.4, "#dfe6ee"), (1, "#8b98a6")])
    s.add(path(saw_d(86, 100, 64, 50, 12), fill=sg, stroke=OL, sw=8))
    s.add(circle(86, 100, 30, fill="#ffb347", stroke=OL, sw=7))
    s.add(eyes(86, 98, 24, 8))
    s.add(path("M76,114 Q86,122 96,114", stroke=OL, sw=5))
    # star
    s.add(path(star_d(200, 62, 40, 19, 5), fill=s.lin(0, 20, 0, 100, [(0, "#fff27a"), (1, "#f79a1e")]), stroke=OL, sw=7))
    s.add(shine(190, 52, 7, 4, 0.8, -40))
    return s


# ---- face room ----------------------------------------------------------------------

def frame_face():
    w, h = 760, 580
    s = Svg(w, h, w, h)
    sw = 16
    s.add(rect(sw / 2, sw / 2, w - sw, h - sw, 40, stroke=OL, sw=sw + 12))
    s.add(rect(sw / 2, sw / 2, w - sw, h - sw, 40, stroke="#ffd23f", sw=sw))
    for (x, y, dx, dy) in ((40, 40, 1, 1), (w - 40, 40, -1, 1), (40, h - 40, 1, -1), (w - 40, h - 40, -1, -1)):
        d = "M%d,%d L%d,%d L%d,%d" % (x, y + dy * 70, x, y, x + dx * 70, y)
        s.add(path(d, stroke=OL, sw=26), path(d, stroke="#ffffff", sw=12))
    return s


def face_guide():
    s = Svg(600, 760, 600, 760)
    s.add(ellipse(300, 380, 280, 360, stroke="#000000", sw=18, op=0.35))
    s.add(ellipse(300, 380, 280, 360, stroke="#ffffff", sw=8, op=0.9))
    return s


def select_frame(size, selected, round_=False):
    s = Svg(size, size, 200, 200)
    col = "#ffd23f" if selected else "#ffffff"
    if round_:
        s.add(circle(100, 100, 88, stroke=OL, sw=24), circle(100, 100, 88, stroke=col, sw=12))
    else:
        s.add(rect(12, 12, 176, 176, 36, fill="#ffffff", op=0.15))
        s.add(rect(12, 12, 176, 176, 36, stroke=OL, sw=22), rect(12, 12, 176, 176, 36, stroke=col, sw=10))
    if selected:
        s.add(path(star_d(170, 30, 26, 11, 3), fill="#ffd23f", stroke=OL, sw=6))
    return s


def swatch():
    s = Svg(100, 100, 100, 100)
    s.add(circle(50, 50, 46, fill="#ffffff", stroke=OL, sw=6))
    s.add(path("M22,36 A32,32 0 0 1 50,18", stroke="#ffffff", sw=6, op=0.6))
    return s


def black(w, h, vignette=False):
    s = Svg(w, h, w, h)
    if vignette:
        s.add(rect(0, 0, w, h, 0, fill=s.rad(w / 2, h / 2, w * 0.6, [(0, "#000000", 0), (0.6, "#000000", 0.3), (1, "#000000", 0.9)])))
    else:
        s.add(rect(0, 0, w, h, 0, fill=s.lin(0, 0, 0, h, [(0, "#000000"), (1, "#050308")])))
    return s


def faceroom_background():
    W, H = 1080, 1920
    s = Svg(W, H, W, H)
    s.add(rect(0, 0, W, H, 0, fill=s.lin(0, 0, 0, H, [(0, "#7a4ad0"), (0.55, "#4a2a9a"), (1, "#2a1660")])))
    for i in range(18):
        a0, a1 = math.radians(i * 20), math.radians(i * 20 + 9)
        s.add(poly([(W / 2, 700), (W / 2 + 2400 * math.cos(a0), 700 + 2400 * math.sin(a0)),
                    (W / 2 + 2400 * math.cos(a1), 700 + 2400 * math.sin(a1))], fill="#ffffff", op=0.05))
    s.add(circle(W / 2, 700, 560, fill=s.rad(W / 2, 700, 560, [(0, "#d0a8ff", 0.45), (1, "#d0a8ff", 0)])))
    import random
    rnd = random.Random(21)
    for i in range(40):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(4, 12)
        s.add(path(star_d(x, y, r * 2, r * 0.6, 1, 4), fill="#ffffff", op=rnd.uniform(0.3, 0.7)))
    return s


def faceroom_background_wide():
    """The face-room background for any window: the portrait background's
    look (gradient, rays from the same centre, sparkles) over a 32:9 strip of
    the portrait's height, so a landscape window shows no edge."""
    H = 1920
    W = round(H * 32 / 9)
    cx = W / 2
    # Declared at half size, so its native raster stays within the largest texture side;
    # the widget draws it at the canvas's size whatever it declares.
    s = Svg(round(W / 2), H // 2, W, H)
    s.add(rect(0, 0, W, H, 0, fill=s.lin(0, 0, 0, H, [(0, "#7a4ad0"), (0.55, "#4a2a9a"), (1, "#2a1660")])))
    for i in range(18):
        a0, a1 = math.radians(i * 20), math.radians(i * 20 + 9)
        s.add(poly([(cx, 700), (cx + 4000 * math.cos(a0), 700 + 4000 * math.sin(a0)),
                    (cx + 4000 * math.cos(a1), 700 + 4000 * math.sin(a1))], fill="#ffffff", op=0.05))
    s.add(circle(cx, 700, 560, fill=s.rad(cx, 700, 560, [(0, "#d0a8ff", 0.45), (1, "#d0a8ff", 0)])))
    import random
    rnd = random.Random(21)
    for i in range(140):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(4, 12)
        s.add(path(star_d(x, y, r * 2, r * 0.6, 1, 4), fill="#ffffff", op=rnd.uniform(0.3, 0.7)))
    return s


def header_bar():
    W, H = 1920, 150
    s = Svg(W, H, W, H)
    s.add(rect(0, 0, W, H, 0, fill=s.lin(0, 0, 0, H, [(0, "#000000", 0.45), (1, "#000000", 0)])))
    return s


def ending_picture():
    W, H = 1200, 800
    s = Svg(W, H, W, H)
    s.add(rect(0, 0, W, H, 60, fill=s.rad(W / 2, 380, 800, [(0, "#fff4b0"), (0.5, "#ffc84a"), (1, "#ff8a2a")]), stroke=OL, sw=16))
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 11)
        s.add(poly([(W / 2, 380), (W / 2 + 1000 * math.cos(a0), 380 + 1000 * math.sin(a0)),
                    (W / 2 + 1000 * math.cos(a1), 380 + 1000 * math.sin(a1))], fill="#ffffff", op=0.16))
    s.add(path("M8,640 Q300,560 600,610 Q900,660 1192,580 L1192,740 Q1192,792 1140,792 L60,792 Q8,792 8,740 Z", fill="#6cc04e", stroke=OL, sw=12))
    import art_chars
    # The head is not drawn here: the ending scene puts the rig's head, the
    # player's face and hair on top, as on the hero in play.
    hero = art_chars.hero_reference(cheer=True, head=False)
    rename = lambda t: t.replace('id="g', 'id="hero').replace("url(#g", "url(#hero")
    s.defs += [rename(d) for d in hero.defs]
    s.add(group([rename(b) for b in hero.body], tr="translate(420,110) scale(3.0)"))
    import random
    rnd = random.Random(9)
    cols = ["#ff5a4a", "#5ee06a", "#4ab8ff", "#ffd23f", "#c45cff"]
    for i in range(40):
        x, y = rnd.uniform(60, W - 60), rnd.uniform(40, 560)
        if 380 < x < 820 and y > 100:
            continue
        s.add(rect(x, y, 22, 12, 3, fill=rnd.choice(cols), stroke=OL, sw=3, tr="rotate(%d %s %s)" % (rnd.randint(0, 180), fmt(x), fmt(y))))
    for x, y, r in ((200, 200, 60), (1000, 180, 70), (160, 480, 40), (1040, 470, 46)):
        s.add(path(star_d(x, y, r, r * 0.46, r * 0.1), fill="#ffd23f", stroke=OL, sw=r * 0.14))
        s.add(shine(x - r * 0.25, y - r * 0.2, r * 0.16, r * 0.09, 0.8, -40))
    return s


def make():
    U = "Textures/UI/"
    save(U + "FaceRoom/background", faceroom_background(), "1080 x 1920 px", "Face-room background (portrait): violet sunburst with soft sparkles")
    save(U + "FaceRoom/background_wide", faceroom_background_wide(), "3414 x 960 px", "Face-room background for every window shape (32:9): the portrait background's sunburst and sparkles, wide")
    save(U + "header_bar", header_bar(), "1920 x 150 px", "Soft dark gradient strip behind the in-level header (fades out downward)")
    save(U + "ending_picture", ending_picture(), "1200 x 800 px", "Ending illustration: the freed hero cheering on a sunburst with stars and confetti; his head is left out (the scene draws head_base, the face and the hair over it, centred 155 px above the middle)")
    buttons = [
        ("btn_sound", 110, "blue", "sound", "Sound button, sound on (speaker with waves); header and menu"),
        ("btn_sound_mute", 110, "grey", "mute", "Sound button, muted (speaker with a cross)"),
        ("btn_retry", 110, "orange", "retry", "Header retry button (circular arrow)"),
        ("btn_home", 110, "blue", "home", "Header exit-to-menu button (house)"),
        ("btn_play", 220, "green", "play", "Big main-menu play button"),
        ("btn_next", 140, "green", "next", "Dialog next-level button"),
        ("btn_replay", 140, "orange", "retry", "Dialog replay button"),
        ("btn_menu", 140, "blue", "list", "Dialog menu / level list button"),
        ("btn_share", 140, "purple", "share", "Share button"),
        ("btn_close", 90, "red", "close", "Small close (X) button for dialogs"),
        ("btn_rate", 140, "yellow", "star", "Rate-the-game button (star)"),
        ("btn_more_games", 140, "teal", "more", "More-games button (four squares)"),
        ("btn_exit", 140, "red", "power", "Quit button (power symbol)"),
        ("btn_face_room", 140, "purple", "face", "Face-room button (smiley)"),
        ("btn_arrow_left", 120, "yellow", "left", "Previous page of levels"),
        ("btn_arrow_right", 120, "yellow", "right", "Next page of levels"),
        ("btn_back", 110, "blue", "back", "Back from the level pages to the main menu"),
        ("btn_pause", 110, "yellow", "pause", "Header pause button (two bars)"),
        ("btn_resume", 140, "green", "play", "Pause panel: resume the level"),
        ("btn_settings", 140, "teal", "gear", "Settings button (gear); main menu and pause panel"),
        ("btn_minus", 90, "orange", "minus", "Settings: lower a volume"),
        ("btn_plus", 90, "green", "plus", "Settings: raise a volume"),
        ("btn_fullscreen", 110, "purple", "fullscreen", "Settings: full screen on and off (corner brackets)"),
    ]
    for name, size, col, g, desc in buttons:
        save(U + name, round_button(size, col, g), "%d x %d px" % (size, size), desc)
    save(U + "btn_share_wide", pill_button(360, 130, "purple", "share"), "360 x 130 px", "Wide share button that slides up under the level-complete dialog")
    save(U + "panel_dialog", panel(900, 640), "900 x 640 px", "Level-complete dialog panel: cream card in a wooden frame with a red title ribbon at the top (title text over the ribbon)")
    save(U + "panel_small", panel(760, 460), "760 x 460 px", "Smaller dialog panel with title ribbon (ask-to-share dialog)")
    save(U + "panel_not_enough_stars", not_enough_panel(), "760 x 460 px", "Not-enough-stars panel: padlock and star on the ribbon, room for the \"52 / 70\" text in the middle")
    save(U + "focus_ring", focus_ring(128), "128 x 128 px", "Keyboard focus ring around the focused button: golden glow band with a dark rim, clear inside (sliced, border 44)")
    save(U + "box_highlight", box_highlight(100), "1 x 1 u", "Highlight around the box the keyboard or controller will tap: glowing white-gold rounded frame (stretched to the box)")
    save(U + "panel_settings", panel(900, 760), "900 x 760 px", "Settings panel: the dialog card, taller, with the title ribbon")
    save(U + "slider_track", slider_track(360, 50), "360 x 50 px", "Settings: volume bar track (dark groove)")
    save(U + "slider_fill", slider_fill(360, 50), "360 x 50 px", "Settings: volume bar fill (green, cut to the volume)")
    save(U + "panel_try_again", try_again_panel(), "640 x 400 px", "Try-again panel for a level that can no longer be won: retry arrow on the ribbon, room for a caption, buttons below")
    save(U + "ribbon_title", ribbon(720, 150), "720 x 150 px", "Red title ribbon with folded ends")
    save(U + "label_pill", wide_pill(360, 110, "blue"), "360 x 110 px", "Rounded pill behind the header level number")
    save(U + "star_counter", wide_pill(300, 110, "orange", "star"), "300 x 110 px", "Star-total pill with a star on the left (menu star count)")
    save(U + "level_button", level_button(False), "150 x 150 px", "Level select button, open (number drawn on top)")
    save(U + "level_button_locked", level_button(True), "150 x 150 px", "Level select button, locked (grey with padlock)")
    save(U + "star_small_filled", star_icon(44, True), "44 x 44 px", "Tiny star under a level button, earned")
    save(U + "star_small_empty", star_icon(44, False), "44 x 44 px", "Tiny star under a level button, not earned")
    save(U + "star_filled", star_icon(80, True), "80 x 80 px", "Star icon, filled")
    save(U + "star_empty", star_icon(80, False), "80 x 80 px", "Star icon, empty slot")
    save(U + "star_filled_big", star_icon(140, True), "140 x 140 px", "Big dialog star, filled")
    save(U + "star_empty_big", star_icon(140, False), "140 x 140 px", "Big dialog star slot, empty")
    save(U + "logo", logo(), "900 x 300 px", "\"Brisquel\" logo: chunky golden letters with dark outline, saw blade as the dot of the i")
    save(U + "black_gradient", black(1920, 1080), "1920 x 1080 px", "Opaque black full-screen cover for the ending fade (alpha animated)")
    save(U + "black_vignette", black(1920, 1080, True), "1920 x 1080 px", "Black vignette, clear in the middle (ending / dim effects)")
    save(U + "black_panel", black(16, 16), "16 x 16 px", "Small opaque black square to stretch (fade overlay, dialog backdrop with alpha)")
    F = U + "FaceRoom/"
    save(F + "frame_face", frame_face(), "760 x 580 px", "Camera/face preview frame: gold border with white corner brackets, clear inside (4:3)")
    save(F + "face_guide", face_guide(), "600 x 760 px", "Oval guide drawn over the live camera picture")
    save(F + "btn_capture", round_button(170, "red", "camera"), "170 x 170 px", "Capture button (camera)")
    save(F + "btn_yes", round_button(140, "green", "check"), "140 x 140 px", "Yes button (check)")
    save(F + "btn_no", round_button(140, "red", "close"), "140 x 140 px", "No button (cross)")
    save(F + "btn_back", round_button(120, "blue", "back"), "120 x 120 px", "Back button (arrow left)")
    save(F + "btn_next", round_button(120, "green", "right"), "120 x 120 px", "Next button (chevron right)")
    save(F + "btn_confirm", pill_button(320, 130, "green", "check"), "320 x 130 px", "Confirm / save button (wide green pill with check)")
    save(F + "btn_ok", pill_button(260, 120, "blue", "check"), "260 x 120 px", "OK button (no-permission / no-camera screens)")
    save(F + "icon_hair", round_button(120, "purple", "hair"), "120 x 120 px", "Hairstyle step badge")
    save(F + "icon_palette", round_button(120, "orange", "palette"), "120 x 120 px", "Hair colour step badge")
    save(F + "frame_hairstyle", select_frame(170, False), "170 x 170 px", "Hairstyle choice frame (holds a hair icon)")
    save(F + "frame_hairstyle_selected", select_frame(170, True), "170 x 170 px", "Hairstyle choice frame, selected (gold with a star)")
    save(F + "frame_color", select_frame(130, False, True), "130 x 130 px", "Colour swatch ring")
    save(F + "frame_color_selected", select_frame(130, True, True), "130 x 130 px", "Colour swatch ring, selected")
    save(F + "swatch", swatch(), "100 x 100 px", "Colour swatch circle, white (tinted at run time) with a dark rim")
    save(F + "panel_question", panel(900, 420, title=False), "900 x 420 px", "Question card for the face-room screens (text on top)")
    save("icon/brisquel", icon(), "256 x 256 px", "Application icon: sunny sky, grinning saw blade, crate and star", base=".")


def focus_ring(size):
    s = Svg(size, size, size, size)
    # A warm glow band, a bright gold line and a dark rim, so it shows on
    # light and dark art alike; the corners are round like the buttons.
    s.add(rect(4, 4, size - 8, size - 8, 40, stroke="#fff2a0", sw=8, op=0.55))
    s.add(rect(10, 10, size - 20, size - 20, 34, stroke=OL, sw=10))
    s.add(rect(10, 10, size - 20, size - 20, 34, stroke="#ffd23f", sw=6))
    return s


def box_highlight(size):
    s = Svg(size, size, size, size)
    s.add(rect(3, 3, size - 6, size - 6, 16, stroke="#fff6c0", sw=6, op=0.6))
    s.add(rect(7, 7, size - 14, size - 14, 12, stroke=OL, sw=6))
    s.add(rect(7, 7, size - 14, size - 14, 12, stroke="#ffe066", sw=3.5))
    return s


def slider_track(w, h):
    s = Svg(w, h, w, h)
    s.add(rect(4, 4, w - 8, h - 8, (h - 8) / 2, fill="#8a5a32", op=0.35, stroke=OL, sw=6))
    return s


def slider_fill(w, h):
    s = Svg(w, h, w, h)
    g = s.lin(0, 0, 0, h, [(0, "#8ee85a"), (1, "#3aa02a")])
    s.add(rect(4, 4, w - 8, h - 8, (h - 8) / 2, fill=g, stroke=OL, sw=6))
    s.add(rect(16, 10, w - 32, 8, 4, fill="#ffffff", op=0.4))
    return s


def try_again_panel():
    """The stuck-level panel: a retry arrow on the ribbon and a quiet inset
    for the caption, smaller than the dialogs so the level stays in view."""
    s = panel(640, 400)
    s.add(glyph("retry", 320, 60, 0.9))
    s.add(rect(120, 170, 400, 90, 36, fill="#8a5a32", op=0.15))
    return s


def not_enough_panel():
    s = panel(760, 460)
    s.add(glyph("lock", 330, 64, 0.9))
    s.add(path(star_d(430, 66, 40, 18, 4), fill="#ffd23f", stroke=OL, sw=8))
    s.add(rect(170, 200, 420, 140, 40, fill="#8a5a32", op=0.15))
    return s
