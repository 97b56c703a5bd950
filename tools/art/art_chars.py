"""The hero (rig parts and reference), his cage, the zombies, hair and default faces."""
import math
from svgkit import *

SKIN, SKIN_D = "#f7c9a0", "#e09a6e"
SHIRT, SHIRT_D = "#ff6a3d", "#d8402a"
PANTS, PANTS_D = "#3f5fa8", "#2a3f78"
SHOE = "#5a3a22"

# face mask oval on the 1280 x 960 face canvas
MASK = (640, 540, 300, 380)


# ---- hero -----------------------------------------------------------------

def head_base():
    s = Svg(10, 9, 100, 90)
    g = s.lin(0, 0, 0, 90, [(0, SKIN), (1, SKIN_D)])
    for x in (12, 88):
        s.add(circle(x, 50, 10, fill=g, stroke=OL, sw=5))
        s.add(circle(x, 50, 4.5, fill=SKIN_D))
    s.add(ellipse(50, 46, 38, 41, fill=g, stroke=OL, sw=6))
    s.add(ellipse(50, 84, 10, 3, fill=SKIN_D, op=0.5))
    return s


def body():
    s = Svg(7, 6, 70, 60)
    g = s.lin(0, 0, 0, 60, [(0, SHIRT), (1, SHIRT_D)])
    s.add(rect(14, 40, 42, 17, 6, fill=PANTS, stroke=OL, sw=4.5))
    s.add(path("M14,6 Q35,0 56,6 L60,44 Q35,50 10,44 Z", fill=g, stroke=OL, sw=4.5))
    s.add(path("M26,5 Q35,14 44,5", fill=SKIN, stroke=OL, sw=3.5))
    s.add(path(star_d(35, 26, 10, 4.5, 1.2), fill="#ffd23f", stroke=OL, sw=2.5))
    s.add(path("M16,12 Q14,26 15,38", stroke="#ffb090", sw=3, op=0.7))
    return s


def arm(left):
    s = Svg(3, 5, 30, 50)
    parts = [rect(7, 18, 14, 24, 7, fill=SKIN, stroke=OL, sw=3.5),
             circle(14, 40, 8, fill=SKIN, stroke=OL, sw=3.5),
             path("M5,12 Q5,3 14,3 Q23,3 23,12 L23,22 L5,22 Z", fill=SHIRT, stroke=OL, sw=3.5)]
    s.add(group(parts, tr=None if left else "translate(30,0) scale(-1,1)"))
    return s


def leg(left):
    s = Svg(3, 4, 30, 40)
    parts = [rect(8, 2, 14, 28, 5, fill=PANTS, stroke=OL, sw=3.5),
             path("M2,36 Q2,26 12,26 L22,26 Q25,26 25,30 L25,37 L2,37 Z", fill=SHOE, stroke=OL, sw=3.5),
             path("M6,30 L14,30", stroke="#ffffff", sw=2, op=0.6)]
    # the left foot points to -x, the right one to +x
    s.add(group(parts, tr=None if left else "translate(30,0) scale(-1,1)"))
    return s


def cartoon_face(s, cx, cy, k):
    """Friendly face features centred at (cx, cy), k = scale (1 = 1280 x 960 canvas)."""
    out = []
    out.append(path("M%s,%s Q%s,%s %s,%s M%s,%s Q%s,%s %s,%s" % (
        fmt(cx - 150 * k), fmt(cy - 110 * k), fmt(cx - 105 * k), fmt(cy - 150 * k), fmt(cx - 50 * k), fmt(cy - 115 * k),
        fmt(cx + 150 * k), fmt(cy - 110 * k), fmt(cx + 105 * k), fmt(cy - 150 * k), fmt(cx + 50 * k), fmt(cy - 115 * k)),
        stroke="#5a3a22", sw=26 * k))
    out += eyes(cx, cy - 30 * k, 200 * k, 46 * k, look=(0.1, 0.1), sw=14 * k)
    out.append(path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - 18 * k), fmt(cy + 60 * k), fmt(cx), fmt(cy + 80 * k), fmt(cx + 22 * k),
                                             fmt(cy + 56 * k)), stroke="#b8704a", sw=16 * k))
    out += blush(cx, cy + 95 * k, 300 * k, 48 * k)
    out += smile(cx, cy + 140 * k, 200 * k, 45 * k, 18 * k, open_=True)
    return out


def default_face(flip):
    s = Svg(128, 96, 1280, 960)
    cx, cy, rx, ry = MASK
    g = s.rad(cx - 60, cy - 120, 460, [(0, "#ffe0c4"), (0.6, SKIN), (1, SKIN_D)])
    items = [ellipse(cx, cy, rx, ry, fill=g)]
    items += cartoon_face(s, cx, cy + 20, 1.3)
    s.add(group(items, tr="translate(0,960) scale(1,-1)" if flip else None))
    return s


def hero_reference(cheer=False, head=True):
    """The whole hero; without `head` the head (ears, skin, face, hair) is left
    out, for pictures that put the rig's head parts on top (the ending)."""
    s = Svg(12, 17, 120, 170)
    # legs, arms, body, head assembled as the rig would
    s.add(group([rect(8, 2, 14, 28, 5, fill=PANTS, stroke=OL, sw=3.5),
                 path("M2,36 Q2,26 12,26 L22,26 Q25,26 25,30 L25,37 L2,37 Z", fill=SHOE, stroke=OL, sw=3.5)], tr="translate(34,128)"))
    s.add(group([rect(8, 2, 14, 28, 5, fill=PANTS, stroke=OL, sw=3.5),
                 path("M2,36 Q2,26 12,26 L22,26 Q25,26 25,30 L25,37 L2,37 Z", fill=SHOE, stroke=OL, sw=3.5)],
                tr="translate(86,128) scale(-1,1)"))
    arm_parts = [rect(7, 18, 14, 24, 7, fill=SKIN, stroke=OL, sw=3.5), circle(14, 40, 8, fill=SKIN, stroke=OL, sw=3.5),
                 path("M5,12 Q5,3 14,3 Q23,3 23,12 L23,22 L5,22 Z", fill=SHIRT, stroke=OL, sw=3.5)]
    a = 150 if cheer else 20
    s.add(group(arm_parts, tr="translate(14,86) rotate(%d 14 8)" % a))
    s.add(group(arm_parts, tr="translate(106,86) scale(-1,1) rotate(%d 14 8)" % a))
    g = s.lin(0, 80, 0, 140, [(0, SHIRT), (1, SHIRT_D)])
    s.add(group([rect(14, 40, 42, 17, 6, fill=PANTS, stroke=OL, sw=4.5),
                 path("M14,6 Q35,0 56,6 L60,44 Q35,50 10,44 Z", fill=g, stroke=OL, sw=4.5),
                 path(star_d(35, 26, 10, 4.5, 1.2), fill="#ffd23f", stroke=OL, sw=2.5)], tr="translate(25,84)"))
    if not head:
        return s
    hg = s.lin(0, 0, 0, 90, [(0, SKIN), (1, SKIN_D)])
    s.add(circle(22, 50, 10, fill=hg, stroke=OL, sw=5), circle(98, 50, 10, fill=hg, stroke=OL, sw=5))
    s.add(ellipse(60, 46, 38, 41, fill=hg, stroke=OL, sw=6))
    s.add(group(cartoon_face(s, 60, 52, 0.1)))
    s.add(group(hair_shapes(1, s, ("#5a3a22", "#3a2414")), tr="translate(-4,-8) scale(0.1)"))
    return s


# ---- cage -----------------------------------------------------------------

IRON, IRON_D = "#6d7482", "#3e4350"
GOLD = "#ffc93a"


def cage_parts(s):
    g = s.lin(0, 0, 0, 300, [(0, "#8e96a6"), (1, IRON_D)])
    top = [path("M150,4 A18,18 0 1 1 149.9,4", stroke=OL, sw=16), path("M150,4 A18,18 0 1 1 149.9,4", stroke=GOLD, sw=7),
           path("M24,64 Q24,34 60,32 L240,32 Q276,34 276,64 Z", fill=g, stroke=OL, sw=14),
           rect(16, 56, 268, 24, 12, fill=g, stroke=OL, sw=14),
           path("M40,44 L260,44", stroke="#ffffff", sw=5, op=0.35)]
    bottom = [rect(12, 248, 276, 44, 16, fill=g, stroke=OL, sw=14), path("M30,258 L270,258", stroke="#ffffff", sw=5, op=0.35)]
    for x in (40, 260):
        bottom.append(circle(x, 272, 7, fill=GOLD, stroke=OL, sw=4))
        top.append(circle(x, 68, 6, fill=GOLD, stroke=OL, sw=4))
    return top, bottom


def bar(x, y0, y1, bend=0):
    d = "M%d,%d Q%d,%d %d,%d" % (x, y0, x + bend, (y0 + y1) / 2, x + bend * 0.4, y1)
    return [path(d, stroke=OL, sw=18), path(d, stroke="#9aa2b2", sw=8), path(d, stroke="#d0d6e0", sw=3, op=0.8,
                                                                                tr="translate(-2,0)")]


BARS = (42, 85, 128, 172, 215, 258)


def cage():
    s = Svg(30, 30, 300, 300)
    top, bottom = cage_parts(s)
    for x in BARS:
        s.add(bar(x, 76, 252))
    s.add(top, bottom)
    return s


def cage_back():
    s = Svg(30, 30, 300, 300)
    g = s.lin(0, 60, 0, 260, [(0, "#2a2438", 0.55), (1, "#120e1a", 0.7)])
    s.add(rect(26, 66, 248, 192, 10, fill=g))
    for y in (110, 170, 220):
        s.add(path("M30,%d L270,%d" % (y, y), stroke="#ffffff", sw=3, op=0.06))
    return s


def cage_broken():
    s = Svg(30, 30, 300, 300)
    top, bottom = cage_parts(s)
    for x, b in zip(BARS, (-70, -46, -20, 20, 46, 70)):
        d = "M%d,252 Q%d,%d %d,%d" % (x, x + b * 0.3, 190, x + b, 150 + abs(b) * 0.5)
        s.add(path(d, stroke=OL, sw=18), path(d, stroke="#9aa2b2", sw=8))
    s.add(group(top, tr="translate(-10,30) rotate(-16 150 60)"))
    s.add(bottom)
    return s


def broken_piece(kind):
    s = Svg(30, 30, 300, 300)
    top, bottom = cage_parts(s)
    if kind == "top":
        s = Svg(30, 9, 300, 90)
        top, _ = cage_parts(s)
        s.add(top)
    elif kind == "bottom":
        s = Svg(30, 6, 300, 60)
        _, bottom = cage_parts(s)
        s.add(group(bottom, tr="translate(0,-240)"))
    elif kind == "bar":
        s = Svg(4, 18, 40, 180)
        d = "M20,6 Q34,90 12,174"
        s.add(path(d, stroke=OL, sw=18), path(d, stroke="#9aa2b2", sw=8))
    else:
        s = Svg(4, 18, 40, 180)
        d = "M14,6 Q30,60 18,100 Q8,140 26,174"
        s.add(path(d, stroke=OL, sw=18), path(d, stroke="#9aa2b2", sw=8))
    return s


# ---- zombies --------------------------------------------------------------

ZOMBIES = {
    "Green": dict(skin="#9ed36a", skin_d="#69a444", shirt="#8a5aa8", shirt_d="#603a80", pants="#4a5a8a", extra="forest"),
    "Violet": dict(skin="#b9a2f4", skin_d="#7c5cc8", shirt="#2fc0cf", shirt_d="#1a8898", pants="#3a2a5a", extra="void"),
    "Frost": dict(skin="#a6def2", skin_d="#5a9ac8", shirt="#3f72c8", shirt_d="#27489a", pants="#2a3a5a", extra="ice"),
}


def zombie(kind, front, back, bob, arm, tilt):
    p = ZOMBIES[kind]
    s = Svg(18, 22, 180, 220)
    by = bob
    hip = (96, 150 + by)

    def leg_at(ang, shade):
        col = p["pants"] if not shade else "#2a2a3a"
        parts = [rect(-12, -4, 24, 52, 10, fill=col, stroke=OL, sw=8),
                 path("M-26,62 Q-26,44 -8,44 L10,44 Q16,44 16,52 L16,64 L-26,64 Z", fill="#4a3a2a", stroke=OL, sw=8)]
        return group(parts, tr="translate(%s,%s) rotate(%s)" % (fmt(hip[0]), fmt(hip[1]), fmt(ang)))

    def arm_at(y, ang, shade):
        col = p["skin_d"] if shade else p["skin"]
        parts = [rect(-62, -10, 62, 20, 10, fill=col, stroke=OL, sw=8),
                 path("M-60,-8 L-74,-12 M-60,0 L-78,0 M-60,8 L-74,12", stroke=OL, sw=12),
                 path("M-60,-8 L-74,-12 M-60,0 L-78,0 M-60,8 L-74,12", stroke=col, sw=5),
                 rect(-18, -14, 26, 28, 10, fill=p["shirt_d"] if shade else p["shirt"], stroke=OL, sw=8)]
        return group(parts, tr="translate(84,%s) rotate(%s)" % (fmt(y + by), fmt(ang)))

    s.add(arm_at(104, arm - 4, True))
    s.add(leg_at(back, True))
    s.add(leg_at(front, False))
    sg = s.lin(0, 90, 0, 160, [(0, p["shirt"]), (1, p["shirt_d"])])
    s.add(path("M66,%s Q96,%s 126,%s L130,%s L118,%s L108,%s L96,%s L84,%s L72,%s L62,%s Z" % tuple(
        fmt(v + by) for v in (96, 86, 96, 160, 152, 162, 152, 162, 152, 160)), fill=sg, stroke=OL, sw=8))
    s.add(path("M92,%s L100,%s M98,%s L106,%s" % tuple(fmt(v + by) for v in (112, 120, 112, 104)), stroke=OL, sw=4, op=0.6))
    # head
    hg = s.rad(74, 40, 70, [(0, "#ffffff", 0.35), (0.3, p["skin"]), (1, p["skin_d"])])
    head = [ellipse(92, 56, 48, 44, fill=hg, stroke=OL, sw=9)]
    head.append(path("M96,14 L100,26 M104,13 L106,25 M112,16 L112,27 M98,22 Q110,18 120,24", stroke=OL, sw=4))
    if p["extra"] == "forest":
        head.append(path("M120,30 Q132,16 126,6 M126,18 L138,14", stroke="#3a7a2a", sw=6))
        head.append(circle(139, 13, 6, fill="#7fcf4a", stroke=OL, sw=3))
    elif p["extra"] == "void":
        head.append(path("M92,12 L96,-4 L104,10", fill="#5ff5ff", stroke=OL, sw=4))
        head.append(circle(128, 74, 6, fill="#5ff5ff", op=0.7))
    else:
        head.append(path("M54,36 Q92,-2 136,40 L130,46 L124,38 L116,50 L108,36 L98,48 L90,34 L80,46 L72,34 L62,44 Z",
                         fill="#ffffff", stroke=OL, sw=5))
    # eyes look to the left; one big, one small
    head.append(ellipse(70, 52, 17, 19, fill="#fffbe0", stroke=OL, sw=6))
    head.append(circle(64, 54, 7, fill=OL))
    head.append(circle(62, 51, 2.5, fill="#ffffff"))
    head.append(ellipse(104, 50, 11, 12, fill="#fffbe0", stroke=OL, sw=5))
    head.append(circle(100, 52, 4.5, fill=OL))
    head.append(path("M88,28 L112,38", stroke=OL, sw=6))
    head.append(path("M56,80 Q74,92 98,80 Q92,90 78,92 Q62,92 56,80 Z", fill="#5a1a2a", stroke=OL, sw=5))
    head.append(rect(66, 80, 7, 7, 1, fill="#fffbe0", stroke=OL, sw=2))
    head.append(rect(80, 81, 7, 8, 1, fill="#fffbe0", stroke=OL, sw=2))
    head.append(ellipse(112, 74, 8, 4, fill=p["skin_d"], op=0.7))
    s.add(group(head, tr="translate(0,%s) rotate(%s 92 90)" % (fmt(by), fmt(tilt))))
    s.add(arm_at(116, arm + 4, False))
    return s


WALK = [(24, -24, 0, -4, -2), (4, -4, -5, 4, 0), (-24, 24, 0, -4, 2), (-4, 4, -5, 4, 0)]
IDLE = [(4, -4, 0, 12, -2), (4, -4, 3, 18, 3)]


# ---- hair -----------------------------------------------------------------

HAIR_W = "#ffffff"
HAIR_S = "#d6d6d6"
HSW = 26


def hair_shapes(n, s, col=None):
    """Hair n drawn on the 1280 x 960 face canvas, white with grey strands for tinting."""
    out = []
    cap = ("M286,560 C250,240 420,80 640,80 C860,80 1030,240 994,560 L936,560 C930,420 900,330 840,296 ")
    if n == 1:  # short and spiky
        d = ("M280,520 C250,330 300,200 360,150 L330,70 L450,110 L470,30 L570,90 L640,10 L710,90 L810,30 L830,110 "
             "L950,70 L920,150 C980,200 1030,330 1000,520 L940,520 C935,400 905,320 850,290 L790,330 L740,270 L680,320 "
             "L630,262 L570,320 L520,270 L470,330 L430,290 C375,320 345,400 340,520 Z")
        out.append(path(d, fill=HAIR_W, stroke=OL, sw=HSW))
        out.append(path("M470,150 L520,230 M640,100 L640,200 M800,150 L760,230", stroke=HAIR_S, sw=22))
    elif n == 2:  # side-swept fringe
        d = cap + "C780,360 620,380 470,330 C420,360 350,420 344,560 Z"
        out.append(path(d, fill=HAIR_W, stroke=OL, sw=HSW))
        out.append(path("M420,300 C560,360 760,330 860,240 C800,320 640,420 430,360 Z", fill=HAIR_W, stroke=OL, sw=HSW))
        out.append(path("M420,200 C560,150 740,150 860,200 M520,280 C640,300 740,280 820,230", stroke=HAIR_S, sw=22))
    elif n == 3:  # curly
        d = cap + "C760,330 520,330 440,296 C380,330 350,420 344,560 Z"
        out.append(path(d, fill=HAIR_W, stroke=OL, sw=HSW))
        pts = []
        for i in range(13):
            a = math.radians(180 + i * 180 / 12)
            pts.append((640 + 330 * math.cos(a), 470 + 360 * math.sin(a)))
        pts += [(300, 560), (980, 560)]
        for (x, y) in pts:
            out.append(circle(x, y, 80, fill=HAIR_W, stroke=OL, sw=HSW))
        for (x, y) in pts:
            out.append(circle(x, y, 58, fill=HAIR_W))
            out.append(path("M%s,%s a34,34 0 1 1 34,26" % (fmt(x - 26), fmt(y)), stroke=HAIR_S, sw=16))
        for x in (470, 560, 640, 720, 810):
            y = 290 if x in (470, 810) else 270
            out.append(circle(x, y, 62, fill=HAIR_W, stroke=OL, sw=HSW))
            out.append(circle(x, y, 42, fill=HAIR_W))
    elif n == 4:  # long
        d = ("M270,520 C240,240 420,70 640,70 C860,70 1040,240 1010,520 L1040,900 Q1000,950 950,900 L930,560 "
             "C925,420 890,320 820,280 C720,330 560,330 460,280 C390,320 355,420 350,560 L330,900 Q280,950 240,900 Z")
        out.append(path(d, fill=HAIR_W, stroke=OL, sw=HSW))
        out.append(path("M300,500 L290,860 M990,500 L1000,860 M520,160 C600,130 700,130 760,160", stroke=HAIR_S, sw=22))
        out.append(path("M640,86 L640,300", stroke=OL, sw=14, op=0.6))
    elif n == 5:  # bun
        out.append(circle(640, 110, 110, fill=HAIR_W, stroke=OL, sw=HSW))
        out.append(path("M570,90 C610,60 680,60 710,100", stroke=HAIR_S, sw=20))
        d = cap + "C760,260 520,260 440,296 C380,330 350,420 344,560 Z"
        out.append(path(d, fill=HAIR_W, stroke=OL, sw=HSW))
        out.append(rect(560, 190, 160, 44, 22, fill="#ff8ab0", stroke=OL, sw=18))
        out.append(path("M440,250 C520,190 760,190 840,250", stroke=HAIR_S, sw=22))
    else:  # mohawk
        out.append(path(cap + "C760,270 520,270 440,296 C380,330 350,420 344,560 Z", fill=HAIR_S, stroke=OL, sw=HSW, op=0.95))
        d = "M560,300 L520,180 L560,170 L540,60 L620,110 L640,0 L700,100 L760,50 L740,170 L780,180 L720,300 Z"
        out.append(path(d, fill=HAIR_W, stroke=OL, sw=HSW))
        out.append(path("M640,80 L640,260", stroke=HAIR_S, sw=20))
    if col:
        out = [o.replace('"%s"' % HAIR_W, '"%s"' % col[0]).replace('"%s"' % HAIR_S, '"%s"' % col[1]) for o in out]
    return out


def hair(n):
    s = Svg(128, 96, 1280, 960)
    s.add(hair_shapes(n, s))
    return s


def hair_icon(n):
    s = Svg(120, 120, 1280, 1280)
    cx, cy, rx, ry = MASK
    s.add(ellipse(cx, cy + 160, rx, ry, fill="#ffffff", op=0.25, stroke=OL, sw=26))
    s.add(group(hair_shapes(n, s), tr="translate(0,160)"))
    return s


def face_mask():
    s = Svg(1280, 960)
    cx, cy, rx, ry = MASK
    s.add(ellipse(cx, cy, rx, ry, fill="#ffffff"))
    return s


def make():
    save("Textures/Hero/head_base", head_base(), "0.1 x 0.09 u", "Hero rig: skin-coloured head with ears, no face. Face oval: centre (0, +0.001 u), radii 0.038 x 0.041 u; the 12.8 x 9.6 u face sprite fits it at scale ~0.011 (hair sprites, 10x smaller, at ~0.11)")
    save("Textures/Hero/body", body(), "0.07 x 0.06 u", "Hero rig: torso in an orange T-shirt with a star, blue shorts")
    save("Textures/Hero/arm_left", arm(True), "0.03 x 0.05 u", "Hero rig: left arm (sleeve at top, hand at bottom; shoulder pivot near the top)")
    save("Textures/Hero/arm_right", arm(False), "0.03 x 0.05 u", "Hero rig: right arm (mirror of the left)")
    save("Textures/Hero/leg_left", leg(True), "0.03 x 0.04 u", "Hero rig: left leg, shoe pointing -x (hip pivot at top)")
    save("Textures/Hero/leg_right", leg(False), "0.03 x 0.04 u", "Hero rig: right leg, shoe pointing +x")
    save("Textures/Hero/hero_reference", hero_reference(), "0.12 x 0.17 u", "Whole hero assembled with default face and Hair1 (reference picture)")
    save("Textures/Cage/cage", cage(), "0.3 x 0.3 u", "Iron cage front: top with ring, base, six bars (draw over the hero)")
    save("Textures/Cage/cage_back", cage_back(), "0.3 x 0.3 u", "Dim translucent back wall of the cage (draw behind the hero)")
    save("Textures/Cage/cage_broken", cage_broken(), "0.3 x 0.3 u", "Cage after \"Broken\": bars bent outward, top knocked aside")
    save("Textures/Cage/Broken/top", broken_piece("top"), "0.3 x 0.09 u", "\"Broken\" piece: cage top with ring")
    save("Textures/Cage/Broken/bottom", broken_piece("bottom"), "0.3 x 0.06 u", "\"Broken\" piece: cage base")
    save("Textures/Cage/Broken/bar_bent", broken_piece("bar"), "0.04 x 0.18 u", "\"Broken\" piece: one bent bar")
    save("Textures/Cage/Broken/bar_twisted", broken_piece("bar2"), "0.04 x 0.18 u", "\"Broken\" piece: one twisted bar")
    for kind, what in (("Green", "green forest zombie, purple shirt, sprout on the head"),
                       ("Violet", "violet portal-world zombie, cyan shirt, crystal shard"),
                       ("Frost", "pale-blue ice zombie, deep blue shirt, frost cap")):
        for i, f in enumerate(WALK):
            save("Textures/Zombies/%s/Walk/Walk_%d" % (kind, i), zombie(kind, *f), "0.18 x 0.22 u",
                 "Zombie %s walk frame %d of 4 (%s), faces left" % (kind, i, what))
        for i, f in enumerate(IDLE):
            save("Textures/Zombies/%s/Idle/Idle_%d" % (kind, i), zombie(kind, *f), "0.18 x 0.22 u",
                 "Zombie %s idle frame %d of 2, faces left" % (kind, i))
    names = {1: "short and spiky", 2: "side-swept fringe", 3: "curly", 4: "long", 5: "top bun with a band", 6: "mohawk"}
    for n in range(1, 7):
        save("Hair/Hair%d" % n, hair(n), "128 x 96 px (face canvas /10)", "Hairstyle %d, %s; white for tinting, sits over a 1280 x 960 face" % (n, names[n]))
        save("Textures/UI/FaceRoom/hair_icon_%d" % n, hair_icon(n), "120 x 120 px", "Hairstyle %d icon (%s) for the hairstyle buttons; white for tinting" % (n, names[n]))
    save("Default/DefaultFace", default_face(False), "128 x 96 px (face canvas /10)", "Default hero face, friendly cartoon, cut to the face-mask oval; shown as authored")
    save("Default/DefaultFaceAndroid", default_face(True), "128 x 96 px (face canvas /10)", "Same face stored upside down: the face room preview mirrors it vertically, so it shows upright there")
    save("FaceRoom/FaceMask", face_mask(), "1280 x 960 px", "Face mask: white opaque oval (centre 640,540, radii 300 x 380), transparent outside; PNG twin FaceMask.png")
