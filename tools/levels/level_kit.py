"""Building blocks for writing level templates in Python.

A level is built from the piece templates in Prefabs/Pieces and plain static
ground (grass ledges, planks, metal walls), then written as
Prefabs/Levels/Level_N.json with its solution file Level_N.solution.json.
Coordinates are world units: the playfield is x in [-1.4, 1.4], y in
[-1.0, 0.95]; the ground's top is at GROUND_TOP. Nothing may stand above
HEADER_BOTTOM (the header's buttons and level pill) or outside PLAYFIELD_X
(a 4:3 screen shows no more); the ground runs past the playfield to
GROUND_HALF_SPAN, where a 32:9 screen ends.

A world's generator calls run(LEVELS, sys.argv[1:]): level numbers pick
levels, `--out DIR` writes into DIR in place of the game's assets.
"""
import json
import math
import os

GROUND_TOP = -0.6
SAW_R = 0.075
BOX = 0.2
CAGE_HALF_H = 0.145
PLANK_T = 0.08
HEADER_BOTTOM = 0.7
PLAYFIELD_X = 1.4
GROUND_HALF_SPAN = 3.4

LEVELS_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "Prefabs", "Levels")


def r3(v):
    return round(v, 4)


def on_plank(c, angle, s, lift):
    """Point `lift` above the top face of a plank centred at c, turned by
    `angle` degrees, at distance s along it from its centre."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    d = PLANK_T / 2 + lift
    return (r3(c[0] + s * ux + d * nx), r3(c[1] + s * uy + d * ny))


class Level:
    # A world's generator dresses its ground and platforms with these.
    platform_sprite = "platform_forest"
    ground_sprite = "Textures/Ground/grass_ground"
    ground_friction = None  # the collider's default
    out_dir = LEVELS_DIR  # where write() puts the level; run() sets it from --out

    def __init__(self, n, world="forest"):
        self.n = n
        self.groups = {}
        self.order = ["Background Props", "Ground", "Blocks", "Saws", "Stars", "Zombies", "Characters", "Mechanics",
                      "Tutorial"]
        self.taps = []
        self.stars_expected = 3
        self.shot_time = None
        self.time_limit = 30
        self.counts = {}

    def _add(self, group, node):
        self.groups.setdefault(group, []).append(node)
        return node

    def _name(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        k = self.counts[base]
        return base if k == 1 else f"{base} {k}"

    # --- static ground -------------------------------------------------
    def ground(self, x0=-GROUND_HALF_SPAN, x1=GROUND_HALF_SPAN, top=GROUND_TOP):
        """The world's floor from x0 to x1, in tiles of about 1 unit laid edge
        to edge (`ground_sprite`)."""
        w = x1 - x0
        kids = []
        n = max(1, round(w / 1.0))
        for i in range(n):
            kids.append({"name": "Tile", "position": [r3(x0 + (i + 0.5) * w / n - (x0 + x1) / 2), 0],
                         "scale": [r3(w / n / 1.0), 1],
                         "components": [{"type": "SpriteRenderer", "sprite": self.ground_sprite,
                                         "sortingLayerName": "Platforms & Blocks Behind"}]})
        collider = {"type": "BoxCollider2D", "size": [r3(w), 0.2]}
        if self.ground_friction is not None:
            collider["friction"] = self.ground_friction
        return self._add("Ground", {
            "name": self._name("Ground"), "layer": "Gameplay", "position": [r3((x0 + x1) / 2), r3(top - 0.1)],
            "components": [collider], "children": kids})

    def ledge(self, x, y, w, h=0.2, sprite="Textures/Ground/grass_tile", name="Ledge", angle=0):
        """A static block of tiles centred at (x, y), w x h (multiples of 0.2)."""
        nx, ny = max(1, round(w / 0.2)), max(1, round(h / 0.2))
        kids = []
        for j in range(ny):
            for i in range(nx):
                spr = sprite if j == ny - 1 or sprite != "Textures/Ground/grass_tile" else "Textures/Ground/dirt_tile"
                kids.append({"name": "Tile", "position": [r3(-w / 2 + (i + 0.5) * w / nx), r3(-h / 2 + (j + 0.5) * h / ny)],
                             "scale": [r3(w / nx / 0.2), r3(h / ny / 0.2)],
                             "components": [{"type": "SpriteRenderer", "sprite": spr,
                                             "sortingLayerName": "Platforms & Blocks Behind"}]})
        return self._add("Ground", {
            "name": self._name(name), "layer": "Gameplay", "position": [r3(x), r3(y)], "rotation": r3(angle),
            "components": [{"type": "BoxCollider2D", "size": [r3(w), r3(h)], "friction": 0.4}], "children": kids})

    def wall(self, x, y, w, h, name="Wall"):
        return self.ledge(x, y, w, h, sprite="Textures/Pieces/box_metal", name=name)

    def plank(self, a, b, name="Ramp", sprite="Textures/Pieces/platform_forest"):
        """A static plank whose top face runs from a to b; returns (centre, angle, length)."""
        if b[0] < a[0]:
            a, b = b, a  # left to right, so that "up" is the top face
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        angle = math.degrees(math.atan2(dy, dx))
        # a and b are on the top face: the centre sits half a thickness below
        an = math.radians(angle)
        cx = (a[0] + b[0]) / 2 + math.sin(an) * PLANK_T / 2
        cy = (a[1] + b[1]) / 2 - math.cos(an) * PLANK_T / 2
        self._add("Ground", {
            "name": self._name(name), "layer": "Gameplay", "position": [r3(cx), r3(cy)], "rotation": r3(angle),
            "components": [{"type": "BoxCollider2D", "size": [r3(length), PLANK_T], "friction": 0.3}],
            "children": [{"name": "Art", "scale": [r3(length / 0.6), 1],
                          "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                          "sortingLayerName": "Platforms & Blocks Behind"}]}]})
        return (cx, cy), angle, length

    # --- pieces --------------------------------------------------------
    def piece(self, group, template, x, y, name=None, angle=None, comps=None, extra=None):
        node = {"template": "Prefabs/Pieces/" + template, "position": [r3(x), r3(y)]}
        if name:
            node["name"] = name
        if angle:
            node["rotation"] = r3(angle)
        if comps:
            node["components"] = comps
        if extra:
            node.update(extra)
        return self._add(group, node)

    def box(self, kind, x, y, name=None, angle=None, id=None, **fields):
        """A box from Box_<kind>; `fields` override its BoxController."""
        base = {"Wood": "Wood", "Explosive": "TNT", "Fixed": "Metal", "Cardboard": "Cardboard",
                "SawBreaker": "Breaker", "Switch": "Switch", "Moving": "Slider", "MovingVertical": "Lift",
                "Rotating": "Spinner", "Normal": "Crate"}.get(kind, kind)
        name = name or self._name(base)
        comps = [dict({"type": "BoxController"}, **fields)] if fields else None
        extra = {"id": id} if id else None
        self.piece("Blocks", "Box_" + kind, x, y, name=name, angle=angle, comps=comps, extra=extra)
        return name

    def box_on_plank(self, kind, plank, s, name=None, **fields):
        c, angle, _ = plank
        p = on_plank(c, angle, s, BOX / 2)
        return self.box(kind, p[0], p[1], name=name, angle=angle, **fields)

    def saw(self, x, y, bot=False, id=None, **extra):
        e = dict(extra)
        if id:
            e["id"] = id
        return self.piece("Saws", "Saw_BladeBot" if bot else "Saw", x, y, extra=e or None)

    def saw_on_plank(self, plank, s, bot=False):
        c, angle, _ = plank
        p = on_plank(c, angle, s, SAW_R)
        return self.saw(p[0], p[1], bot=bot)

    def star(self, x, y, **fields):
        comps = [dict({"type": "StarController"}, **fields)] if fields else None
        return self.piece("Stars", "Star", x, y, comps=comps)

    def star_on_plank(self, plank, s):
        c, angle, _ = plank
        p = on_plank(c, angle, s, SAW_R)
        return self.star(p[0], p[1])

    def zombie(self, x, y=GROUND_TOP + 0.11, walk=False, speed=None, name=None):
        comps = [{"type": "ZombieController", "zombieName": "Green"}]
        if speed is not None:
            comps[0]["speedWalk"] = speed
        return self.piece("Zombies", "Zombie_Walk" if walk else "Zombie_Idle", x, y, name=name, comps=comps)

    def cage(self, x, floor=GROUND_TOP):
        """The hero in his cage, standing on `floor`. The rescue is part of
        the cage itself: the win waits until a saw has struck the cage."""
        y = floor + CAGE_HALF_H
        return self.piece("Characters", "PlayerAndCage", x, y)

    def blocker(self, template, x, y, size=None):
        comps = [{"type": "BoxCollider2D", "size": list(size)}] if size else None
        return self.piece("Mechanics", template, x, y, comps=comps)

    def arrow(self, x, y, targets, text=None):
        c = {"type": "TutorialArrow", "tutorialForLevel": self.n,
             "endWhenThisEntityHasBeenDestroyed": ["#" + t for t in targets]}
        if text:
            c["mobileText"] = text
        return self.piece("Tutorial", "TutorialArrow", x, y, comps=[c])

    def platform(self, x, y, id, angle=0, turn_to=None, move_to=None, speed=0.6, then=None, scale=None,
                 waypoints=None):
        """A moving platform in the world's dress (`platform_sprite`), started by "RunSwitch"."""
        mover = {"type": "PlatformMover", "speed": speed, "moveToTransform": "#" + (move_to or id)}
        if turn_to:
            mover["rotateToTransform"] = "#" + turn_to
        if then:
            mover["entitiesToMessage"] = [{"go": "#" + t, "methodName": "RunSwitch"} for t in then]
        comps = [{"type": "SpriteRenderer", "sprite": "Textures/Pieces/" + self.platform_sprite}, mover]
        if waypoints:
            comps.append(dict({"type": "Waypoints"}, **waypoints))
        extra = {"id": id}
        if scale:
            extra["scale"] = scale
        self.piece("Mechanics", "Platform", x, y, name=self._name("Platform"), angle=angle, comps=comps, extra=extra)

    def raw(self, group, node):
        return self._add(group, node)

    # --- solution ------------------------------------------------------
    def tap(self, box, t, group="Blocks"):
        self.taps.append({"box": group + "/" + box, "time": t})

    def path(self, suffix=".json"):
        """The file of this level (suffix ".json" or ".solution.json")."""
        return os.path.join(self.out_dir, f"Level_{self.n}{suffix}")

    def write(self):
        children = []
        for g in self.order:
            if g in self.groups or g == "Characters":
                children.append({"name": g, "children": self.groups.get(g, [])})
        root = {"name": f"Level_{self.n}", "layer": "Gameplay", "children": children}
        os.makedirs(self.out_dir, exist_ok=True)
        with open(self.path(), "w") as f:
            json.dump(root, f, indent=1)
            f.write("\n")
        sol = {"level": self.n, "stars": self.stars_expected, "timeLimit": self.time_limit, "taps": self.taps}
        if self.shot_time is not None:
            sol["shotTime"] = self.shot_time
        with open(self.path(".solution.json"), "w") as f:
            json.dump(sol, f, indent=1)
            f.write("\n")


def run(levels, args, cls=Level):
    """A generator's command line: `[--out DIR] [N ...]` writes levels N (all
    of `levels` when none is named), each built by levels[N] on a cls(N)."""
    wanted = []
    it = iter(args)
    for a in it:
        if a == "--out":
            cls.out_dir = next(it, None)
            if not cls.out_dir:
                raise SystemExit("--out needs a folder")
        elif a.isdigit() and int(a) in levels:
            wanted.append(int(a))
        else:
            raise SystemExit(f"not a level of this world: {a} (levels {min(levels)}-{max(levels)})")
    for n in wanted or sorted(levels):
        L = cls(n)
        levels[n](L)
        L.write()
        print(f"Level_{n}: {sum(len(v) for v in L.groups.values())} pieces, {len(L.taps)} taps")
