"""Boxes: every kind of block the player taps or that frames a level (0.2 x 0.2 units)."""
from svgkit import *

SW = 12  # 6 % of a 200 unit box


def frame(s, light, dark, rx=26):
    g = s.lin(0, 0, 0, 200, [(0, light), (1, dark)])
    return rect(6, 6, 188, 188, rx, fill=g, stroke=OL, sw=SW)


def cracks(level, col=OL):
    out = []
    if level >= 1:
        out.append(path("M40,8 L62,48 L50,70 L78,100", stroke=col, sw=7))
        out.append(path("M192,130 L150,140 L138,170 L112,168", stroke=col, sw=7))
    if level >= 2:
        out.append(path("M62,48 L92,52 L110,40", stroke=col, sw=6))
        out.append(path("M8,150 L46,140 L70,160 L74,192", stroke=col, sw=7))
        out.append(path("M150,8 L140,46 L164,70 L150,100 L120,110", stroke=col, sw=7))
        # a chipped corner
        out.append(path("M194,40 L164,30 L150,6", fill=col, op=0.0))
    return out


def chip(level, bg="#00000000"):
    if level < 2:
        return []
    return [path("M194,150 L168,156 L160,194", fill="#3a2a20", op=0.35),
            path("M6,44 L30,36 L40,6", fill="#3a2a20", op=0.35)]


def hazard_band(x, y, w, h, n):
    out = [rect(x, y, w, h, 6, fill="#ffd23f", stroke=OL, sw=6)]
    step = (w - 16) / n
    for i in range(n):
        sx = x + 8 + i * step
        out.append(poly([(sx, y + h - 3), (sx + step * 0.45, y + 3), (sx + step * 0.9, y + 3), (sx + step * 0.45, y + h - 3)], fill=OL))
    return out


def wood(level=0):
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#e0a460", "#b87338"))
    panel = s.lin(0, 30, 0, 170, [(0, "#a4612c"), (1, "#8a4f22")])
    s.add(rect(36, 36, 128, 128, 10, fill=panel, stroke=OL, sw=7))
    # diagonal brace
    s.add(path("M44,140 L140,44 L156,60 L60,156 Z", fill="#d89a55", stroke=OL, sw=7))
    s.add(path("M50,136 L136,50", stroke="#f0c084", sw=5, op=0.8))
    for x, y in ((21, 21), (179, 21), (21, 179), (179, 179)):
        s.add(circle(x, y, 6, fill="#5a3a22"))
        s.add(circle(x - 1.5, y - 1.5, 2, fill="#f3d2a0"))
    s.add(path("M20,16 L180,16", stroke="#ffe0b0", sw=5, op=0.7))
    s.add(cracks(level, "#3b2514"), chip(level))
    return s


def normal():
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#c9844a", "#94582b"))
    for y in (70, 130):
        s.add(path("M8,%d L192,%d" % (y, y), stroke=OL, sw=7))
    for y in (40, 100, 160):
        s.add(path("M28,%d L70,%d M110,%d L172,%d" % (y - 8, y - 8, y + 6, y + 6), stroke="#7a4420", sw=4, op=0.6))
    s.add(path("M22,18 L178,18", stroke="#ffd6a0", sw=5, op=0.6))
    return s


def letter_tnt(x0, y0, h, col):
    w = h * 0.78
    t = h * 0.26
    out = []
    # T
    out.append(rect(x0, y0, w, t, 2, fill=col))
    out.append(rect(x0 + w / 2 - t / 2, y0, t, h, 2, fill=col))
    # N
    x1 = x0 + w + h * 0.12
    out.append(poly([(x1, y0 + h), (x1, y0), (x1 + t, y0), (x1 + w - t, y0 + h * 0.6), (x1 + w - t, y0), (x1 + w, y0),
                     (x1 + w, y0 + h), (x1 + w - t, y0 + h), (x1 + t, y0 + h * 0.4), (x1 + t, y0 + h)], fill=col))
    # T
    x2 = x1 + w + h * 0.12
    out.append(rect(x2, y0, w, t, 2, fill=col))
    out.append(rect(x2 + w / 2 - t / 2, y0, t, h, 2, fill=col))
    return out


def tnt():
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#f0564a", "#b3261e"))
    # hazard bands top and bottom
    for y in (22, 150):
        s.add(rect(18, y, 164, 28, 6, fill="#ffd23f", stroke=OL, sw=6))
        for i in range(6):
            x = 26 + i * 28
            s.add(poly([(x, y + 25), (x + 12, y + 3), (x + 24, y + 3), (x + 12, y + 25)], fill=OL))
    s.add(rect(22, 66, 156, 68, 10, fill="#fff3dc", stroke=OL, sw=7))
    s.add(letter_tnt(38, 80, 40, "#b3261e"))
    s.add(path("M24,14 L176,14", stroke="#ffb0a0", sw=4, op=0.6))
    return s


def metal():
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#c7d0d9", "#7a8794", rx=20))
    inner = s.lin(0, 40, 0, 160, [(0, "#9aa6b2"), (1, "#b9c3cc")])
    s.add(rect(34, 34, 132, 132, 12, fill=inner, stroke="#4a5560", sw=6))
    s.add(path("M40,120 L120,40 L150,40 L40,150 Z", fill="#ffffff", op=0.22))
    for x, y in ((20, 20), (180, 20), (20, 180), (180, 180)):
        s.add(circle(x, y, 8, fill="#dfe5ea", stroke=OL, sw=4))
        s.add(path("M%d,%d L%d,%d" % (x - 4, y - 4, x + 4, y + 4), stroke=OL, sw=3))
    return s


def stone(level=0):
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#a59fbb", "#6e6888", rx=30))
    blocks = ["M20,22 L104,18 L110,74 L24,80 Z", "M118,20 L180,24 L178,96 L122,88 Z",
              "M22,94 L84,90 L88,178 L26,180 Z", "M98,88 L176,108 L178,176 L100,180 Z"]
    for d in blocks:
        s.add(path(d, fill="#bdb7d2", stroke="#5a5474", sw=5, lj="round"))
    for cx, cy in ((60, 40), (150, 45), (50, 120), (140, 130)):
        s.add(ellipse(cx, cy, 18, 7, fill="#ffffff", op=0.25))
    s.add(path("M40,150 L60,160 M150,160 L165,150", stroke="#5a5474", sw=4, op=0.6))
    s.add(cracks(level, "#2c2540"), chip(level))
    return s


def ice(level=0):
    s = Svg(20, 20, 200, 200)
    g = s.lin(0, 0, 200, 200, [(0, "#e9fbff"), (0.5, "#a8e2f5"), (1, "#6fbfe0")])
    s.add(rect(6, 6, 188, 188, 28, fill=g, stroke="#1d3c5c", sw=SW))
    s.add(rect(30, 30, 140, 140, 18, fill="#ffffff", op=0.18, stroke="#ffffff", sw=4))
    s.add(path("M34,110 L110,34 L140,34 L34,140 Z", fill="#ffffff", op=0.5))
    s.add(path("M120,168 L168,120 L168,136 L136,168 Z", fill="#ffffff", op=0.4))
    s.add(circle(150, 50, 8, fill="#ffffff", op=0.9))
    s.add(path("M10,60 L10,30 Q10,10 30,10 L60,10", stroke="#ffffff", sw=6, op=0.8))
    s.add(cracks(level, "#1d3c5c"), chip(level))
    return s


def arrow_glyph(cx, cy, size, ang, col="#ffffff"):
    h = size / 2
    pts = [(-h, -h * 0.35), (h * 0.1, -h * 0.35), (h * 0.1, -h * 0.8), (h, 0), (h * 0.1, h * 0.8), (h * 0.1, h * 0.35), (-h, h * 0.35)]
    return path(round_poly_d([(cx + x, cy + y) for x, y in pts], 5), fill=col, stroke=OL, sw=7,
                tr="rotate(%s %s %s)" % (ang, cx, cy))


def moving(vertical=False):
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#6fc3f0", "#2c7fc0"))
    s.add(rect(30, 30, 140, 140, 16, fill="#1f5f96", op=0.35))
    if vertical:
        s.add(arrow_glyph(100, 62, 70, -90), arrow_glyph(100, 138, 70, 90))
    else:
        s.add(arrow_glyph(62, 100, 70, 180), arrow_glyph(138, 100, 70, 0))
    s.add(path("M24,16 L176,16", stroke="#d0f0ff", sw=5, op=0.8))
    return s


def rotating():
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#b78cf0", "#7446c0"))
    s.add(circle(100, 100, 62, fill="#5a2ea0", op=0.35))
    s.add(path("M100,48 A52,52 0 1 1 48,100", stroke=OL, sw=26))
    s.add(path("M100,48 A52,52 0 1 1 48,100", stroke="#ffffff", sw=14))
    s.add(poly([(22, 100), (74, 100), (48, 70)], fill="#ffffff", stroke=OL, sw=7))
    s.add(circle(100, 100, 12, fill="#ffd23f", stroke=OL, sw=6))
    return s


def switch(fired=False):
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#ffd86a", "#e0a020"))
    s.add(hazard_band(20, 160, 160, 24, 6))
    s.add(rect(40, 24, 120, 124, 20, fill="#4a3a30", stroke=OL, sw=7))
    col, dark = ("#5ee06a", "#2a9a3a") if fired else ("#ff5a4a", "#b8241c")
    g = s.rad(92, 78, 50, [(0, "#ffffff"), (0.35, col), (1, dark)])
    s.add(circle(100, 86, 40 if not fired else 36, fill=g, stroke=OL, sw=7))
    s.add(shine(86, 76, 12, 7, 0.7))
    s.add(path("M24,16 L176,16", stroke="#fff4c0", sw=5, op=0.8))
    return s


def laser():
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#5b5f78", "#2e3146"))
    for (x, y, w, h) in ((84, 2, 32, 22), (84, 176, 32, 22), (2, 84, 22, 32), (176, 84, 22, 32)):
        s.add(rect(x, y, w, h, 6, fill="#ff6a5a", stroke=OL, sw=5))
    s.add(circle(100, 100, 56, fill="#23253a", stroke=OL, sw=7))
    g = s.rad(100, 100, 42, [(0, "#ffffff"), (0.3, "#ff8a7a"), (0.8, "#e0201a"), (1, "#8a1010")])
    s.add(circle(100, 100, 40, fill=g, stroke=OL, sw=5))
    s.add(shine(88, 86, 12, 7, 0.8))
    for x, y in ((28, 28), (172, 28), (28, 172), (172, 172)):
        s.add(circle(x, y, 7, fill="#9aa0c0", stroke=OL, sw=3))
    return s


def saw_breaker():
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#7b848e", "#40474f", rx=18))
    # diamond plate pattern
    for iy in range(4):
        for ix in range(4):
            cx, cy = 40 + ix * 40, 40 + iy * 40
            s.add(path("M%d,%d l10,-10 l4,4 l-10,10 Z" % (cx - 7, cy + 3), fill="#c4ccd4", stroke=OL, sw=2.5))
    s.add(hazard_band(20, 160, 160, 24, 6))
    return s


def cardboard():
    s = Svg(20, 20, 200, 200)
    s.add(frame(s, "#e8c28a", "#c4945a", rx=14))
    s.add(rect(84, 8, 32, 184, 0, fill="#f4dcae", stroke="#8a6234", sw=4, op=0.9))
    s.add(path("M8,60 L192,60", stroke="#8a6234", sw=4, op=0.6))
    s.add(path("M40,120 l20,20 M60,120 l-20,20", stroke="#8a6234", sw=6, op=0.7))
    s.add(path("M136,132 q10,-16 20,0 q10,16 20,0", stroke="#8a6234", sw=5, op=0.6))
    return s


def make():
    save("Textures/Pieces/box_wood", wood(0), "0.2 x 0.2 u", "Breakable wooden crate with a diagonal brace (CanBeDestroy / SawCanDestroy); tap to break")
    save("Textures/Pieces/box_wood_damage1", wood(1), "0.2 x 0.2 u", "Wooden crate, first damage sprite (a few cracks) for healthAt33")
    save("Textures/Pieces/box_wood_damage2", wood(2), "0.2 x 0.2 u", "Wooden crate, second damage sprite (heavy cracks, chipped corners) for healthAt66")
    save("Textures/Pieces/box_normal", normal(), "0.2 x 0.2 u", "Plain plank block (Normal, dynamic, not tappable)")
    save("Textures/Pieces/box_tnt", tnt(), "0.2 x 0.2 u", "Red explosive TNT box with hazard bands (CanMakeExplosion)")
    save("Textures/Pieces/box_metal", metal(), "0.2 x 0.2 u", "Riveted steel block (Fixed)")
    save("Textures/Pieces/box_stone", stone(0), "0.2 x 0.2 u", "Violet-grey cobblestone block (portal world breakable / fixed)")
    save("Textures/Pieces/box_stone_damage1", stone(1), "0.2 x 0.2 u", "Stone block, first damage sprite (healthAt33)")
    save("Textures/Pieces/box_stone_damage2", stone(2), "0.2 x 0.2 u", "Stone block, second damage sprite (healthAt66)")
    save("Textures/Pieces/box_ice", ice(0), "0.2 x 0.2 u", "Glossy ice cube (ice world breakable)")
    save("Textures/Pieces/box_ice_damage1", ice(1), "0.2 x 0.2 u", "Ice cube, first damage sprite (healthAt33)")
    save("Textures/Pieces/box_ice_damage2", ice(2), "0.2 x 0.2 u", "Ice cube, second damage sprite (healthAt66)")
    save("Textures/Pieces/box_moving", moving(False), "0.2 x 0.2 u", "Blue sliding box with left/right arrows (CanMove along x)")
    save("Textures/Pieces/box_moving_vertical", moving(True), "0.2 x 0.2 u", "Blue sliding box with up/down arrows (CanMove along y)")
    save("Textures/Pieces/box_rotating", rotating(), "0.2 x 0.2 u", "Purple turning box with a circular arrow (CanRotate)")
    save("Textures/Pieces/box_switch", switch(False), "0.2 x 0.2 u", "Yellow switch box with a red button and hazard stripes (Switch, not fired)")
    save("Textures/Pieces/box_switch_on", switch(True), "0.2 x 0.2 u", "Switch box after firing: green button")
    save("Textures/Pieces/box_laser", laser(), "0.2 x 0.2 u", "Dark laser box with a red lens and four emitter nubs (laser box)")
    save("Textures/Pieces/box_saw_breaker", saw_breaker(), "0.2 x 0.2 u", "Hard diamond-plate steel block with a hazard stripe (CanDestroySaw)")
    save("Textures/Pieces/box_cardboard", cardboard(), "0.2 x 0.2 u", "Taped cardboard box a saw cuts through (SawCanDestroy)")
