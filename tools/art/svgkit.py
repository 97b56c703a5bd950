"""Small SVG writing kit for Brisquel's art.

Everything is emitted as plain shapes, paths and userSpaceOnUse gradients so
that the game's SVG rasterizer (nanosvg) draws it exactly as intended.
"""
import math
import os

OL = "#2b1d14"  # the outline colour shared by all pieces

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CATALOG = []  # (resource path, size text, description)


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def el(tag, **a):
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append('%s="%s"' % (k, fmt(v)))
    return "<%s %s/>" % (tag, " ".join(parts))


def style(fill=None, stroke=None, sw=None, op=None, fop=None, lj="round", lc="round", tr=None):
    d = {}
    d["fill"] = fill if fill is not None else "none"
    if stroke:
        d["stroke"] = stroke
        d["stroke_width"] = sw
        d["stroke_linejoin"] = lj
        d["stroke_linecap"] = lc
    if op is not None:
        d["opacity"] = op
    if fop is not None:
        d["fill_opacity"] = fop
    if tr:
        d["transform"] = tr
    return d


def path(d, **k):
    return el("path", d=d, **style(**k))


def circle(cx, cy, r, **k):
    return el("circle", cx=cx, cy=cy, r=r, **style(**k))


def ellipse(cx, cy, rx, ry, **k):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **style(**k))


def rect(x, y, w, h, rx=0, **k):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, ry=rx, **style(**k))


def poly(pts, **k):
    return el("polygon", points=" ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts), **style(**k))


def line(x1, y1, x2, y2, stroke=OL, sw=4, op=None):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **style(stroke=stroke, sw=sw, op=op))


def group(items, tr=None, op=None):
    attrs = ""
    if tr:
        attrs += ' transform="%s"' % tr
    if op is not None:
        attrs += ' opacity="%s"' % fmt(op)
    return "<g%s>%s</g>" % (attrs, "".join(items))


class Svg:
    """One SVG file: width/height in px (100 px = 1 world unit, or UI px), drawn in a viewBox."""

    def __init__(self, w, h, vw=None, vh=None, ox=0, oy=0):
        """(ox, oy) is the drawing coordinate at the top-left corner, so a
        picture can grow margins around a design without moving it."""
        self.w, self.h = w, h
        self.vw = vw if vw is not None else w
        self.vh = vh if vh is not None else h
        self.ox, self.oy = ox, oy
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self):
        self.n += 1
        return "g%d" % self.n

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(float(off)), col, fmt(float(op))))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        i = self._id()
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (i, fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._stops(stops)))
        return "url(#%s)" % i

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        i = self._id()
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
                         % (i, fmt(cx), fmt(cy), fmt(r), fmt(fx), fmt(fy), self._stops(stops)))
        return "url(#%s)" % i

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.body.extend(it)
            else:
                self.body.append(it)
        return self

    def text(self):
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        body = "\n".join(self.body)
        if self.ox or self.oy:
            body = '<g transform="translate(%s %s)">\n%s\n</g>' % (fmt(-self.ox), fmt(-self.oy), body)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n%s\n%s\n</svg>\n'
                % (fmt(self.w), fmt(self.h), fmt(self.vw), fmt(self.vh), defs, body))


def save(respath, svg, size, desc, base="Resources"):
    """Write assets/<base>/<respath>.svg and note it for the catalog."""
    fn = os.path.join(ROOT, base, respath + ".svg")
    os.makedirs(os.path.dirname(fn), exist_ok=True)
    with open(fn, "w") as f:
        f.write(svg.text())
    CATALOG.append((respath, size, desc))


def world(svg):
    return "%s x %s u" % (fmt(svg.w / 100.0), fmt(svg.h / 100.0))


def ui(svg):
    return "%s x %s px" % (fmt(svg.w), fmt(svg.h))


# ---- shape helpers -------------------------------------------------------

def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_poly_d(pts, rad):
    """Closed path through pts with corners rounded by quadratic curves."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        def toward(a, b, t):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1
            t = min(t, L / 2)
            return (a[0] + dx / L * t, a[1] + dy / L * t)
        a = toward(p1, p0, rad)
        b = toward(p1, p2, rad)
        d.append(("M" if i == 0 else "L") + "%s,%s" % (fmt(a[0]), fmt(a[1])))
        d.append("Q%s,%s %s,%s" % (fmt(p1[0]), fmt(p1[1]), fmt(b[0]), fmt(b[1])))
    return "".join(d) + "Z"


def star_d(cx, cy, ro, ri, rad=None, n=5):
    return round_poly_d(star_pts(cx, cy, ro, ri, n), rad if rad is not None else ro * 0.12)


def gear_d(cx, cy, ro, ri, teeth, tooth_frac=0.5, rot=0):
    pts = []
    for i in range(teeth):
        a0 = rot + i * 2 * math.pi / teeth
        w = 2 * math.pi / teeth
        for (a, r) in ((a0, ri), (a0 + w * (1 - tooth_frac) / 2, ro), (a0 + w * (1 + tooth_frac) / 2, ro), (a0 + w, ri)):
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"


def saw_d(cx, cy, ro, ri, teeth, rot=0):
    """Hooked saw teeth: each tooth rises slowly and drops sharply."""
    pts = []
    for i in range(teeth):
        a0 = rot + i * 2 * math.pi / teeth
        w = 2 * math.pi / teeth
        pts.append((cx + ri * math.cos(a0), cy + ri * math.sin(a0)))
        pts.append((cx + ro * math.cos(a0 + w * 0.78), cy + ro * math.sin(a0 + w * 0.78)))
        pts.append((cx + (ri + (ro - ri) * 0.25) * math.cos(a0 + w * 0.9), cy + (ri + (ro - ri) * 0.25) * math.sin(a0 + w * 0.9)))
    return round_poly_d(pts, (ro - ri) * 0.12)


def shine(cx, cy, rx, ry, op=0.45, rot=-30):
    return ellipse(cx, cy, rx, ry, fill="#ffffff", op=op, tr="rotate(%s %s %s)" % (rot, fmt(cx), fmt(cy)))


def eyes(cx, cy, sep, r, look=(0, 0), lid=None, ol=OL, sw=None):
    """Two friendly cartoon eyes: white with a dark pupil and a sparkle."""
    sw = sw if sw is not None else r * 0.35
    out = []
    for sx in (-1, 1):
        x = cx + sx * sep / 2
        out.append(ellipse(x, cy, r, r * 1.12, fill="#ffffff", stroke=ol, sw=sw))
        px, py = x + look[0] * r * 0.35, cy + look[1] * r * 0.35
        out.append(circle(px, py, r * 0.55, fill=ol))
        out.append(circle(px - r * 0.2, py - r * 0.22, r * 0.2, fill="#ffffff"))
        if lid:
            out.append(path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (fmt(x - r), fmt(cy), fmt(r), fmt(r * 1.12), fmt(x + r), fmt(cy)),
                            fill=lid, stroke=ol, sw=sw))
    return out


def smile(cx, cy, w, h, sw, ol=OL, open_=False, tongue="#ff7a8a"):
    if open_:
        d = "M%s,%s Q%s,%s %s,%s Z" % (fmt(cx - w / 2), fmt(cy), fmt(cx), fmt(cy + h * 2), fmt(cx + w / 2), fmt(cy))
        return [path(d, fill="#7a2a2a", stroke=ol, sw=sw),
                path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (fmt(cx - w * 0.22), fmt(cy + h * 0.85), fmt(cx), fmt(cy + h * 0.5),
                                                            fmt(cx + w * 0.22), fmt(cy + h * 0.85), fmt(cx), fmt(cy + h * 1.05),
                                                            fmt(cx - w * 0.22), fmt(cy + h * 0.85)), fill=tongue)]
    d = "M%s,%s Q%s,%s %s,%s" % (fmt(cx - w / 2), fmt(cy), fmt(cx), fmt(cy + h * 2), fmt(cx + w / 2), fmt(cy))
    return [path(d, stroke=ol, sw=sw)]


def blush(cx, cy, sep, r, col="#ff8a8a", op=0.55):
    return [ellipse(cx - sep / 2, cy, r, r * 0.6, fill=col, op=op), ellipse(cx + sep / 2, cy, r, r * 0.6, fill=col, op=op)]
