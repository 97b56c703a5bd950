"""Art of the hint ladder, the replays and the record of play: the header's hint
button, the rings that show a tap, the timing dial, the level-page mark and the
"watch your best" button. Drawn in the interface's style (art_ui)."""
import math
from svgkit import *
import art_ui
from art_ui import COLS, GLYPHS, glyph, round_button

# A light bulb in the glyph box (-50..50): round glass, a collar, a dark base.
GLYPHS["bulb"] = [
    ("fill", "M-13,16 C-15,6 -28,-2 -28,-16 A28,28 0 1 1 28,-16 C28,-2 15,6 13,16 Z", 0),
    ("fill", round_poly_d([(-14, 20), (14, 20), (14, 30), (-14, 30)], 4), 0),
    ("dark", round_poly_d([(-8, 32), (8, 32), (6, 38), (-6, 38)], 3), 0),
    ("dark", "M-12,-18 A14,14 0 0 1 0,-32 L0,-26 A8,8 0 0 0 -6,-18 Z", 0),
]


def tap_ring(size):
    """A round ring that marks a box to tap: warm glow, dark rim, gold band, and
    four short ticks pointing in, like a target."""
    s = Svg(size, size, 128, 128)
    c = 64
    s.add(circle(c, c, 56, stroke="#fff6c0", sw=10, op=0.55))
    s.add(circle(c, c, 50, stroke=OL, sw=10))
    s.add(circle(c, c, 50, stroke="#ffd23f", sw=5.5))
    for a in range(4):
        ang = math.radians(45 + 90 * a)
        x1, y1 = c + 40 * math.cos(ang), c + 40 * math.sin(ang)
        x2, y2 = c + 31 * math.cos(ang), c + 31 * math.sin(ang)
        s.add(line(x1, y1, x2, y2, stroke=OL, sw=9))
        s.add(line(x1, y1, x2, y2, stroke="#ffe680", sw=4.5))
    return s


def dial(size):
    """The timing cue's clock face: cream with a dark rim, hour dots, and a gold
    wedge at twelve o'clock, the moment to tap."""
    s = Svg(size, size, 100, 100)
    s.add(circle(50, 52, 44, fill="#000000", op=0.25))
    s.add(circle(50, 50, 42, fill="#fff3d8", stroke=OL, sw=7))
    s.add(path("M50,50 L39,10 A41,41 0 0 1 61,10 Z", fill="#ffd23f", stroke=OL, sw=3))
    for h in range(12):
        if h == 0:
            continue
        ang = math.radians(-90 + 30 * h)
        s.add(circle(50 + 31 * math.cos(ang), 50 + 31 * math.sin(ang), 2.6, fill="#8a5a32"))
    return s


def dial_hand(size):
    """The dial's hand, pointing up from the centre (turned by the game)."""
    s = Svg(size, size, 100, 100)
    s.add(path("M50,52 L50,16", stroke=OL, sw=11))
    s.add(path("M50,52 L50,16", stroke="#d8342a", sw=5))
    s.add(circle(50, 50, 7, fill=OL))
    s.add(circle(50, 50, 3.5, fill="#ffd23f"))
    return s


def hint_mark(size):
    """The small mark on a level button won after its hint ladder showed the
    whole solution: a bulb in a green disc."""
    s = Svg(size, size, 100, 100)
    light, mid, dark = COLS["green"]
    s.add(circle(50, 53, 42, fill=dark, stroke=OL, sw=8))
    g = s.lin(0, 8, 0, 90, [(0, light), (1, mid)])
    s.add(circle(50, 48, 40, fill=g, stroke=OL, sw=8))
    s.add(glyph("bulb", 50, 50, 0.62, olw=10))
    return s


def caption_pill(w, h, col):
    """A wide pill for a button with a caption on it (the caption is text)."""
    s = Svg(w, h, w, h)
    light, mid, dark = COLS[col]
    sw = 10
    s.add(rect(sw / 2, sw * 1.3, w - sw, h - sw * 1.6, (h - sw) / 2, fill=dark, stroke=OL, sw=sw))
    g = s.lin(0, 0, 0, h, [(0, light), (1, mid)])
    s.add(rect(sw / 2, sw / 2, w - sw, h - sw * 1.6, (h - sw * 1.6) / 2, fill=g, stroke=OL, sw=sw))
    s.add(rect(h * 0.4, h * 0.16, w - h * 0.8, h * 0.12, h * 0.06, fill="#ffffff", op=0.4))
    s.add(glyph("play", h * 0.55, h * 0.45, h / 160.0))
    return s


def record_strip(w, h):
    """The quiet strip under a level page that holds the focused level's record."""
    s = Svg(w, h, w, h)
    s.add(rect(6, 10, w - 12, h - 14, (h - 14) / 2, fill="#000000", op=0.22))
    s.add(rect(6, 5, w - 12, h - 14, (h - 14) / 2, fill="#fff3d8", stroke=OL, sw=7, op=0.92))
    return s


def make():
    U = "Textures/UI/"
    save(U + "btn_hint", round_button(110, "green", "bulb"), "110 x 110 px", "Header hint button (light bulb), shown after two failed attempts")
    save(U + "hint_ring", tap_ring(128), "1.28 x 1.28 u", "Ring around a box to tap (hints and replays): gold band with a dark rim and four ticks (scaled to the box)")
    save(U + "hint_dial", dial(64), "0.64 x 0.64 u", "Timing cue: clock face with a gold wedge at twelve, the moment to tap")
    save(U + "hint_dial_hand", dial_hand(64), "0.64 x 0.64 u", "Timing cue: the clock's hand, pointing up from the centre (turned with the level's clock)")
    save(U + "hint_mark", hint_mark(44), "44 x 44 px", "Mark on a level button won after the hint ladder showed the whole solution (bulb in a green disc)")
    save(U + "btn_watch_best", caption_pill(380, 104, "green"), "380 x 104 px", "Level page: \"watch your best\" button (green pill with a play sign; the caption is text)")
    save(U + "record_strip", record_strip(820, 90), "820 x 90 px", "Level page: cream strip holding the focused level's attempts and best time")
