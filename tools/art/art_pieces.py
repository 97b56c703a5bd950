"""Saws, bots, stars, portals, platforms, lasers and the tutorial arrow."""
import math
from svgkit import *


def saw_blade(s, cx, cy, ro, teeth=12, sw=9):
    ri = ro * 0.78
    g = s.rad(cx - ro * 0.3, cy - ro * 0.3, ro * 1.4, [(0, "#ffffff"), (0.35, "#dfe6ee"), (1, "#8b98a6")])
    out = [path(saw_d(cx, cy, ro, ri, teeth), fill=g, stroke=OL, sw=sw)]
    out.append(circle(cx, cy, ri * 0.72, fill="#b9c4cf", stroke="#5a6672", sw=sw * 0.45))
    out.append(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(cx - ri * 0.55), fmt(cy - ri * 0.3), fmt(ri * 0.6), fmt(ri * 0.6),
                                                   fmt(cx + ri * 0.1), fmt(cy - ri * 0.62)), stroke="#ffffff", sw=sw * 0.6, op=0.85))
    return out


def saw():
    s = Svg(16, 16, 160, 160)
    s.add(saw_blade(s, 80, 80, 74))
    s.add(circle(80, 80, 20, fill="#ff8a2a", stroke=OL, sw=7))
    s.add(circle(80, 80, 7, fill=OL))
    return s


def blade_bot():
    s = Svg(20, 20, 200, 200)
    s.add(saw_blade(s, 100, 100, 94, teeth=14, sw=11))
    body = s.lin(0, 40, 0, 160, [(0, "#ffb347"), (1, "#e0661e")])
    s.add(circle(100, 100, 56, fill=body, stroke=OL, sw=11))
    s.add(path("M62,92 A40,40 0 0 1 138,92", stroke="#ffe0a8", sw=7, op=0.8))
    # antenna to one side so that mirrored bots look different
    s.add(path("M124,52 L140,26", stroke=OL, sw=7), circle(142, 24, 9, fill="#ff4a3a", stroke=OL, sw=5))
    s.add(eyes(100, 98, 40, 13))
    s.add(path("M70,76 Q80,68 92,74 M130,76 Q120,68 108,74", stroke=OL, sw=7))
    s.add(smile(100, 122, 30, 7, 7))
    return s


def blade_bot_body():
    s = Svg(14, 14, 140, 140)
    body = s.lin(0, 10, 0, 130, [(0, "#ffb347"), (1, "#e0661e")])
    s.add(circle(70, 76, 56, fill=body, stroke=OL, sw=9))
    s.add(path("M32,68 A40,40 0 0 1 108,68", stroke="#ffe0a8", sw=6, op=0.8))
    s.add(path("M94,28 L106,10", stroke=OL, sw=6), circle(107, 9, 7, fill="#ff4a3a", stroke=OL, sw=4))
    s.add(eyes(70, 74, 40, 13))
    s.add(path("M40,52 Q50,44 62,50 M100,52 Q90,44 78,50", stroke=OL, sw=7))
    s.add(smile(70, 98, 30, 7, 7))
    return s


def star(size=9, vb=180):
    s = Svg(size, size, vb, vb)
    c = vb / 2
    g = s.lin(0, 0, 0, vb, [(0, "#fff27a"), (0.5, "#ffd23f"), (1, "#f79a1e")])
    s.add(path(star_d(c, c + vb * 0.03, vb * 0.46, vb * 0.22, vb * 0.05), fill=g, stroke=OL, sw=vb * 0.06))
    s.add(path(star_d(c, c + vb * 0.1, vb * 0.3, vb * 0.14, vb * 0.03), fill="#f08a10", op=0.28))
    s.add(shine(c - vb * 0.12, c - vb * 0.08, vb * 0.08, vb * 0.045, 0.75, -40))
    return s


def portal(exit_=False):
    s = Svg(16, 25, 160, 250)
    rim1, rim2 = ("#c45cff", "#6a1fb0") if not exit_ else ("#5ff5ff", "#1a8ab0")
    core1, core2 = ("#f2c8ff", "#3a0a6a") if not exit_ else ("#e0ffff", "#0a3a5a")
    glow = s.rad(80, 125, 80, [(0, rim1, 0.5), (1, rim1, 0)])
    s.add(ellipse(80, 125, 78, 122, fill=glow))
    g = s.rad(80, 125, 110, [(0, core1), (0.45, rim1), (1, core2)])
    s.add(ellipse(80, 125, 62, 108, fill=g, stroke=OL, sw=9))
    for i, (rx, ry, op) in enumerate(((48, 86, 0.55), (34, 62, 0.6), (20, 38, 0.7))):
        s.add(path("M%d,125 A%d,%d 0 0 1 %d,125" % (80 - rx, rx, ry, 80 + rx), stroke="#ffffff", sw=6 - i, op=op,
                   tr="rotate(%d 80 125)" % (30 + i * 40)))
    s.add(ellipse(80, 125, 10, 18, fill="#ffffff", op=0.9))
    s.add(ellipse(80, 125, 62, 108, stroke=rim2, sw=4, op=0.7))
    for (x, y, r) in ((30, 40, 5), (134, 70, 4), (24, 190, 4), (130, 214, 5)):
        s.add(star_d(x, y, r * 2, r * 0.8, 1, 4) and path(star_d(x, y, r * 2, r * 0.8, 1, 4), fill="#ffffff", op=0.9))
    return s


def platform(kind):
    s = Svg(60, 8, 600, 80)
    if kind == "metal":
        g = s.lin(0, 0, 0, 80, [(0, "#c9d2dc"), (1, "#6f7c89")])
        s.add(rect(5, 5, 590, 70, 22, fill=g, stroke=OL, sw=9))
        for i in range(10):
            x = 40 + i * 58
            s.add(poly([(x, 64), (x + 22, 64), (x + 44, 18), (x + 22, 18)], fill="#ffd23f", op=0.9))
        s.add(rect(14, 12, 572, 8, 4, fill="#ffffff", op=0.45))
        for x in (26, 574):
            s.add(circle(x, 40, 8, fill="#e6ebf0", stroke=OL, sw=4))
    elif kind == "forest":
        g = s.lin(0, 0, 0, 80, [(0, "#d9a060"), (1, "#9a5f2e")])
        s.add(rect(5, 5, 590, 70, 20, fill=g, stroke=OL, sw=9))
        for x in (150, 300, 450):
            s.add(line(x, 8, x, 72, OL, 6))
        s.add(path("M20,18 L580,18", stroke="#ffe0b0", sw=5, op=0.6))
        for x in (30, 170, 320, 470, 570):
            s.add(circle(x if x < 560 else 570, 46, 6, fill="#5a3a22"))
        s.add(path("M5,30 Q5,5 30,5 L570,5 Q595,5 595,30 L595,24 Q560,14 520,26 Q480,36 440,22 Q400,12 360,26 Q320,36 280,22 "
                   "Q240,12 200,26 Q160,36 120,22 Q80,12 40,26 Q20,30 5,24 Z", fill="#7fcf4a", stroke=OL, sw=6))
    elif kind == "void":
        g = s.lin(0, 0, 0, 80, [(0, "#7a64b8"), (1, "#3a2a6a")])
        s.add(rect(5, 5, 590, 70, 24, fill=g, stroke="#1a1030", sw=9))
        s.add(rect(30, 34, 540, 12, 6, fill="#5ff5ff", stroke="#1a1030", sw=4))
        s.add(rect(36, 36, 528, 4, 2, fill="#ffffff", op=0.8))
        for x in (18, 582):
            s.add(circle(x, 40, 6, fill="#c8b8ff"))
        s.add(rect(18, 12, 564, 6, 3, fill="#ffffff", op=0.25))
    else:  # ice
        g = s.lin(0, 0, 0, 80, [(0, "#e9fbff"), (1, "#79c6e6")])
        s.add(rect(5, 5, 590, 70, 24, fill=g, stroke="#1d3c5c", sw=9))
        s.add(path("M60,60 L120,20 M300,62 L350,22 M480,60 L530,24", stroke="#ffffff", sw=8, op=0.6))
        s.add(path("M5,32 Q5,5 30,5 L570,5 Q595,5 595,32 Q570,24 540,34 Q500,42 470,30 Q430,20 400,32 Q360,42 320,30 "
                   "Q280,20 250,32 Q210,42 170,30 Q130,20 100,32 Q60,42 30,30 Q15,26 5,32 Z", fill="#ffffff", stroke="#1d3c5c", sw=6))
    return s


def switch_bot(down):
    s = Svg(15, 15, 150, 150)
    # lever
    ang = 35 if down else -35
    s.add(group([rect(70, 20, 10, 50, 4, fill="#9aa6b2", stroke=OL, sw=6),
                 circle(75, 20, 13, fill="#ff4a3a" if not down else "#5ee06a", stroke=OL, sw=6),
                 circle(71, 16, 4, fill="#ffffff", op=0.8)], tr="rotate(%d 75 72)" % ang))
    body = s.lin(0, 60, 0, 140, [(0, "#7fd6ff"), (1, "#2c86c8")])
    s.add(rect(24, 62, 102, 78, 26, fill=body, stroke=OL, sw=9))
    s.add(rect(40, 76, 70, 40, 14, fill="#173a5a", stroke=OL, sw=5))
    if down:
        # happy closed eyes
        s.add(path("M50,98 Q58,88 66,98 M84,98 Q92,88 100,98", stroke="#7dffb0", sw=6))
        s.add(path("M64,106 Q75,114 86,106", stroke="#7dffb0", sw=5))
    else:
        s.add(ellipse(58, 95, 7, 9, fill="#7df0ff"), ellipse(92, 95, 7, 9, fill="#7df0ff"))
        s.add(path("M68,108 L82,108", stroke="#7df0ff", sw=5))
    s.add(circle(75, 72, 9, fill="#5a6672", stroke=OL, sw=5))
    s.add(path("M36,72 Q40,66 48,66", stroke="#d8f4ff", sw=5, op=0.8))
    s.add(rect(30, 130, 22, 12, 5, fill="#2c3a48", stroke=OL, sw=5), rect(98, 130, 22, 12, 5, fill="#2c3a48", stroke=OL, sw=5))
    return s


def switch_lever():
    s = Svg(4, 7, 40, 70)
    s.add(rect(15, 16, 10, 50, 4, fill="#9aa6b2", stroke=OL, sw=6))
    s.add(circle(20, 16, 13, fill="#ff4a3a", stroke=OL, sw=6), circle(16, 12, 4, fill="#ffffff", op=0.8))
    return s


def laser_beam(col="#ff2a2a", mid="#ff9a8a"):
    s = Svg(100, 3, 1000, 30)
    g = s.lin(0, 0, 0, 30, [(0, col, 0), (0.25, col, 0.85), (0.42, mid), (0.5, "#ffffff"), (0.58, mid), (0.75, col, 0.85), (1, col, 0)])
    s.add(rect(0, 0, 1000, 30, 0, fill=g))
    return s


def laser_glow(col="#ff3a2a"):
    s = Svg(8, 8, 160, 160)
    g = s.rad(80, 80, 80, [(0, "#ffffff"), (0.2, "#ffd0c8"), (0.45, col, 0.75), (1, col, 0)])
    s.add(circle(80, 80, 80, fill=g))
    for a in range(0, 360, 45):
        s.add(path("M80,80 L%s,%s" % (fmt(80 + 66 * math.cos(math.radians(a))), fmt(80 + 66 * math.sin(math.radians(a)))),
                   stroke="#ffffff", sw=5 if a % 90 == 0 else 3, op=0.55))
    return s


def sun_bot(part="all"):
    if part == "face":
        s = Svg(13, 13, 130, 130)
        s.add(sun_face(s, 65, 65))
        return s
    s = Svg(20, 20, 200, 200)
    glow = s.rad(100, 100, 100, [(0.5, "#ffd23f", 0.45), (1, "#ffd23f", 0)])
    s.add(circle(100, 100, 100, fill=glow))
    rays = s.lin(0, 0, 0, 200, [(0, "#ffb020"), (1, "#ff6a1a")])
    s.add(path(round_poly_d(star_pts(100, 100, 94, 62, 12), 5), fill=rays, stroke=OL, sw=10))
    if part == "rays":
        s.add(circle(100, 100, 58, fill="#ffa82a", stroke=OL, sw=10))
        return s
    s.add(sun_face(s, 100, 100))
    return s


def sun_face(s, cx, cy):
    dx, dy = cx - 100, cy - 100
    out = []
    body = s.rad(86 + dx, 80 + dy, 80, [(0, "#fff7a0"), (0.6, "#ffd23f"), (1, "#ffa82a")])
    out.append(circle(100, 100, 58, fill=body, stroke=OL, sw=10))
    out.append(path("M62,86 A42,42 0 0 1 104,50", stroke="#ffffff", sw=7, op=0.7))
    # cheeky sunglasses
    out.append(path("M58,88 L142,88", stroke=OL, sw=7))
    out.append(path("M62,86 L96,86 Q96,110 79,110 Q62,110 62,86 Z", fill="#3a2a40", stroke=OL, sw=5))
    out.append(path("M104,86 L138,86 Q138,110 121,110 Q104,110 104,86 Z", fill="#3a2a40", stroke=OL, sw=5))
    out.append(path("M68,92 L78,92 M110,92 L120,92", stroke="#ffffff", sw=4, op=0.7))
    out += smile(100, 122, 34, 7, 7, open_=True)
    out += blush(100, 118, 80, 9)
    return group(out, tr="translate(%s,%s)" % (fmt(dx), fmt(dy)) if (dx or dy) else None)


def fan_blades(cx, cy):
    out = []
    for a in (0, 120, 240):
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            fmt(cx), fmt(cy),
            fmt(cx + 40 * math.cos(math.radians(a - 20))), fmt(cy + 40 * math.sin(math.radians(a - 20))),
            fmt(cx + 38 * math.cos(math.radians(a + 25))), fmt(cy + 38 * math.sin(math.radians(a + 25))),
            fmt(cx + 14 * math.cos(math.radians(a + 60))), fmt(cy + 14 * math.sin(math.radians(a + 60))), fmt(cx), fmt(cy)),
            fill="#58c8a8", stroke=OL, sw=5))
    out.append(circle(cx, cy, 9, fill="#ffd23f", stroke=OL, sw=5))
    return out


def wind_fan():
    s = Svg(9, 9, 90, 90)
    s.add(fan_blades(45, 45))
    return s


def wind_bot(with_fan=True):
    s = Svg(18, 18, 180, 180)
    body = s.lin(0, 20, 0, 160, [(0, "#b6f0d8"), (1, "#3aa88a")])
    s.add(rect(20, 30, 120, 126, 36, fill=body, stroke=OL, sw=11))
    s.add(rect(134, 54, 26, 78, 10, fill="#8a9aa8", stroke=OL, sw=8))  # nozzle facing +x
    # fan on the front
    s.add(circle(80, 96, 44, fill="#e8fff6", stroke=OL, sw=8))
    if with_fan:
        s.add(fan_blades(80, 96))
    # little face on top
    s.add(rect(48, 18, 64, 30, 14, fill="#173a3a", stroke=OL, sw=7))
    s.add(ellipse(66, 32, 6, 7, fill="#7dffd8"), ellipse(94, 32, 6, 7, fill="#7dffd8"))
    s.add(path("M36,44 Q40,36 50,34", stroke="#ffffff", sw=5, op=0.6))
    return s


def wind_streak():
    s = Svg(30, 6, 300, 60)
    g = s.lin(0, 0, 300, 0, [(0, "#ffffff", 0), (0.4, "#ffffff", 0.85), (1, "#ffffff", 0)])
    s.add(path("M8,34 Q80,12 150,30 Q220,48 292,22", stroke=g, sw=12))
    s.add(path("M40,46 Q110,34 170,44", stroke=g, sw=6, op=0.7))
    return s


def bomb_bot():
    """A charge box: the explosive family's orange-red frame round a cream window with a black bomb
    whose fuse burns, hazard stripes below; boxed and outlined like every box a player taps."""
    s = Svg(18, 18, 180, 180)
    g = s.lin(0, 0, 0, 180, [(0, "#ff9a4a"), (1, "#c8401c")])
    s.add(rect(6, 6, 168, 168, 24, fill=g, stroke=OL, sw=11))
    s.add(rect(22, 22, 136, 106, 12, fill="#fff3dc", stroke=OL, sw=6))
    body = s.rad(70, 74, 56, [(0, "#6a6478"), (0.55, "#2e2a38"), (1, "#14121a")])
    s.add(circle(88, 82, 34, fill=body, stroke=OL, sw=6))
    s.add(rect(78, 38, 22, 14, 4, fill="#9aa4b0", stroke=OL, sw=5))
    s.add(path("M89,38 Q94,24 112,26", stroke="#8a5a30", sw=6))
    s.add(path(star_d(120, 27, 15, 7, 1, 6), fill="#ffd23f", stroke="#ff6a1a", sw=3))
    s.add(circle(120, 27, 5, fill="#ffffff"))
    s.add(path("M66,76 A24,24 0 0 1 84,56", stroke="#ffffff", sw=7, op=0.55))
    s.add(rect(18, 138, 144, 24, 6, fill="#ffd23f", stroke=OL, sw=5))
    for i in range(5):
        x = 26 + i * 28
        s.add(poly([(x, 159), (x + 12, 141), (x + 24, 141), (x + 12, 159)], fill=OL))
    s.add(path("M24,13 L156,13", stroke="#ffd0b0", sw=4, op=0.7))
    return s


def tutorial_arrow():
    s = Svg(15, 15, 150, 150)
    g = s.lin(0, 0, 0, 150, [(0, "#fff27a"), (1, "#ff9a1e")])
    pts = [(50, 10), (100, 10), (100, 70), (134, 70), (75, 140), (16, 70), (50, 70)]
    s.add(path(round_poly_d(pts, 10), fill=g, stroke=OL, sw=9))
    s.add(path("M62,22 L62,80", stroke="#ffffff", sw=8, op=0.7))
    return s


def tutorial_bubble():
    s = Svg(60, 16, 600, 160)
    s.add(path("M40,8 L560,8 Q592,8 592,40 L592,100 Q592,132 560,132 L330,132 L300,156 L270,132 L40,132 Q8,132 8,100 L8,40 Q8,8 40,8 Z",
               fill="#fffbea", stroke=OL, sw=9))
    s.add(rect(36, 22, 528, 12, 6, fill="#ffffff", op=0.9))
    return s


def tutorial_hand():
    s = Svg(12, 14, 120, 140)
    g = s.lin(0, 0, 0, 140, [(0, "#ffffff"), (1, "#e6e0f0")])
    d = ("M46,20 Q46,6 58,6 Q70,6 70,20 L70,62 Q74,52 84,54 Q94,56 94,68 Q98,60 106,62 Q114,66 112,80 L108,110 "
         "Q104,132 80,134 L56,134 Q36,132 28,112 L14,84 Q10,72 20,70 Q30,68 36,80 L46,96 Z")
    s.add(path(d, fill=g, stroke=OL, sw=8))
    s.add(path("M70,62 L70,84 M94,68 L94,86", stroke=OL, sw=5, op=0.6))
    return s


def make():
    save("Textures/Pieces/tutorial_bubble", tutorial_bubble(), "0.6 x 0.16 u", "Speech bubble behind the tutorial caption, tail pointing down at the middle")
    save("Textures/Pieces/tutorial_hand", tutorial_hand(), "0.12 x 0.14 u", "White pointing hand (fingertip at the top, x = -0.0 u) for tap hints")
    save("Textures/Pieces/saw", saw(), "0.16 x 0.16 u", "Steel saw blade with 12 hooked teeth and an orange hub (entity \"Saw\")")
    save("Textures/Pieces/blade_bot", blade_bot(), "0.2 x 0.2 u", "Blade bot: orange robot face in the middle of a 14-tooth saw ring; antenna on the right (mirror for variety)")
    save("Textures/Pieces/blade_bot_body", blade_bot_body(), "0.14 x 0.14 u", "Blade bot body alone (robot face disk with antenna) to lay over a spinning saw")
    save("Textures/Pieces/star", star(), "0.09 x 0.09 u", "Collectible gold star with a shine")
    save("Textures/Pieces/star_large", star(18, 180), "0.18 x 0.18 u", "Same star at double size (for close-ups and authoring)")
    save("Textures/Pieces/portal", portal(False), "0.16 x 0.25 u", "Entry portal: violet swirling oval with sparkles")
    save("Textures/Pieces/portal_exit", portal(True), "0.16 x 0.25 u", "Exit portal: matching cyan swirling oval")
    save("Textures/Pieces/platform", platform("metal"), "0.6 x 0.08 u", "Moving platform: steel bar with hazard stripes and bolts")
    save("Textures/Pieces/platform_forest", platform("forest"), "0.6 x 0.08 u", "Moving platform, forest: wooden plank with a grass top")
    save("Textures/Pieces/platform_void", platform("void"), "0.6 x 0.08 u", "Moving platform, portal world: violet slab with a glowing cyan strip")
    save("Textures/Pieces/platform_ice", platform("ice"), "0.6 x 0.08 u", "Moving platform, ice world: ice slab with a snow cap")
    save("Textures/Pieces/switch_bot_idle", switch_bot(False), "0.15 x 0.15 u", "Switch bot, idle: blue robot with its red-knobbed lever up")
    save("Textures/Pieces/switch_bot_down", switch_bot(True), "0.15 x 0.15 u", "Switch bot, \"Idle Switch Down\": lever thrown down, green knob, happy face")
    save("Textures/Pieces/switch_bot_lever", switch_lever(), "0.04 x 0.07 u", "Switch bot lever alone for rigging (pivot near the bottom end, y = +0.025 u)")
    save("Textures/Pieces/laser_beam", laser_beam(), "1.0 x 0.03 u", "Red laser beam segment, horizontal strip with a white-hot core; stretch along x")
    save("Textures/Pieces/laser_beam_cyan", laser_beam("#1ad8ff", "#9af4ff"), "1.0 x 0.03 u", "Cyan laser beam segment (portal-world variant)")
    save("Textures/Pieces/laser_end_glow", laser_glow(), "0.08 x 0.08 u", "Red glow burst drawn at a beam's end point")
    save("Textures/Pieces/laser_end_glow_cyan", laser_glow("#1ad8ff"), "0.08 x 0.08 u", "Cyan glow burst for the cyan beam")
    save("Textures/Pieces/sun_bot", sun_bot(), "0.2 x 0.2 u", "Sun bot: spiky orange sun with sunglasses and a grin, soft glow")
    save("Textures/Pieces/sun_bot_rays", sun_bot("rays"), "0.2 x 0.2 u", "Sun bot rig part: glow and spiky ray ring alone (spins behind the face)")
    save("Textures/Pieces/sun_bot_face", sun_bot("face"), "0.13 x 0.13 u", "Sun bot rig part: round face with sunglasses (centred on the rays)")
    save("Textures/Pieces/wind_bot_body", wind_bot(False), "0.18 x 0.18 u", "Wind bot rig part: body with an empty fan ring (fan centre at -0.01, -0.006 u from the sprite centre)")
    save("Textures/Pieces/wind_bot_fan", wind_fan(), "0.09 x 0.09 u", "Wind bot rig part: three-blade fan to spin inside the body's ring")
    save("Textures/Pieces/wind_bot", wind_bot(), "0.18 x 0.18 u", "Wind bot: mint robot with a front fan, nozzle pointing +x")
    save("Textures/Pieces/wind_streak", wind_streak(), "0.3 x 0.06 u", "White wavy wind streak, fades at both ends")
    save("Textures/Pieces/bomb_bot", bomb_bot(), "0.18 x 0.18 u", "Bomb bot: orange-red charge box with a lit black bomb in a cream window and a hazard stripe (tap to set it off)")
    save("Textures/Pieces/tutorial_arrow", tutorial_arrow(), "0.15 x 0.15 u", "Tutorial arrow: fat yellow arrow pointing down")
