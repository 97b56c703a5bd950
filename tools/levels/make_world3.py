#!/usr/bin/env python3
"""Writes the ice world's level templates (49-72) and their solutions.

    python3 tools/levels/make_world3.py              # every level
    python3 tools/levels/make_world3.py 49 50        # only those
    python3 tools/levels/make_world3.py --out DIR    # into DIR, not the assets

Built on level_kit: each level is a function below, its pieces first, then
the taps that solve it and the stars they earn. The ice world dresses the
kit's ground in ice tiles, its ramps in ice slabs and its zombies in frost.
"""
import json
import os
import sys

from level_kit import GROUND_TOP, SAW_R, BOX, Level, on_plank, r3, run

LEVELS = {}

EDGE_T = 0.012  # the outline's width, as on every box


def ice_edges(w, h, top=True):
    """Outline strips (Textures/Ground/ice_edge) along the bottom and sides of a w x h block of
    ice tiles centred on its entity, and along its top when `top` (a snow cap draws its own)."""
    def strip(name, x, y, length, upright=False):
        stretch = r3((length + EDGE_T) / 0.2)
        return {"name": name, "position": [r3(x), r3(y)], "scale": [1, stretch] if upright else [stretch, 1],
                "components": [{"type": "SpriteRenderer",
                                "sprite": "Textures/Ground/ice_edge" + ("_v" if upright else ""),
                                "sortingLayerName": "Platforms & Blocks Behind", "sortingOrder": 1}]}
    d = EDGE_T / 2
    out = [strip("Edge Bottom", 0, -h / 2 + d, w - EDGE_T),
           strip("Edge Left", -w / 2 + d, 0, h - EDGE_T, True),
           strip("Edge Right", w / 2 - d, 0, h - EDGE_T, True)]
    if top:
        out.append(strip("Edge Top", 0, h / 2 - d, w - EDGE_T))
    return out


def level(n):
    def wrap(f):
        LEVELS[n] = f
        return f
    return wrap


class IceLevel(Level):
    """A level of the ice world: the kit's pieces with ice ground and frost zombies."""

    platform_sprite = "platform_ice"
    ground_sprite = "Textures/Ground/ice_ground"
    ground_friction = 0.4

    def __init__(self, n):
        super().__init__(n, world="ice")
        self.top_level = []  # nodes that sit right under the level root (rotating groups)

    def ground(self, *args, **kw):
        """The kit's floor in ice, with the outline along its bottom."""
        node = super().ground(*args, **kw)
        node["children"] += ice_edges(node["components"][0]["size"][0], 0.2, top=False)[:1]
        return node

    def ice_block(self, x, y, w, h=0.2, name="Ledge", snow=True, group="Ground"):
        """A static block of ice tiles centred at (x, y); the top row wears snow when `snow`."""
        nx, ny = max(1, round(w / 0.2)), max(1, round(h / 0.2))
        kids = []
        for j in range(ny):
            for i in range(nx):
                spr = "Textures/Ground/ice_tile" if snow and j == ny - 1 else "Textures/Ground/ice_wall_tile"
                kids.append({"name": "Tile", "position": [r3(-w / 2 + (i + 0.5) * w / nx), r3(-h / 2 + (j + 0.5) * h / ny)],
                             "scale": [r3(w / nx / 0.2), r3(h / ny / 0.2)],
                             "components": [{"type": "SpriteRenderer", "sprite": spr,
                                             "sortingLayerName": "Platforms & Blocks Behind"}]})
        kids += ice_edges(w, h, top=not snow)
        return self._add(group, {
            "name": self._name(name), "layer": "Gameplay", "position": [r3(x), r3(y)],
            "components": [{"type": "BoxCollider2D", "size": [r3(w), r3(h)], "friction": 0.4}], "children": kids})

    def ledge(self, x, y, w, h=0.2, sprite=None, name="Ledge", angle=0):
        return self.ice_block(x, y, w, h, name=name)

    def wall(self, x, y, w, h, name="Wall"):
        return self.ice_block(x, y, w, h, name=name, snow=False)

    def plank(self, a, b, name="Ramp", sprite="Textures/Pieces/platform_ice"):
        return super().plank(a, b, name=name, sprite=sprite)

    def zombie(self, x, y=GROUND_TOP + 0.11, walk=False, speed=None, name=None):
        node = super().zombie(x, y, walk=walk, speed=speed, name=name)
        node["components"][0]["zombieName"] = "Frost"
        return node

    def ice(self, x, y, name=None, id=None, angle=None):
        """The world's breakable box: gone when tapped."""
        return self.box("Ice", x, y, name=name or self._name("Ice"), id=id, angle=angle)

    def ice_on_plank(self, plank, s, name=None):
        c, angle, _ = plank
        p = on_plank(c, angle, s, BOX / 2)
        return self.ice(p[0], p[1], name=name, angle=angle)

    def bomb(self, x, y, name=None, hang=True, power=None, radius=None, id=None):
        comps = [{"type": "BoomBot", "isKinematic": hang}]
        box = {"type": "BoxController"}
        if power is not None:
            box["powerExplosion"] = power
        if radius is not None:
            box["radiusExplosion"] = radius
        if len(box) > 1:
            comps.append(box)
        name = name or self._name("Bomb")
        self.piece("Blocks", "BombBot", x, y, name=name, comps=comps, extra={"id": id} if id else None)
        return name

    def wind(self, x, y, angle=0):
        return self.piece("Mechanics", "WindBot", x, y, name=self._name("Wind Bot"), angle=angle)

    def slider(self, x, y, lo, hi, vertical=False, speed=8):
        """A star sliding between lo and hi (along y when `vertical`), turned at each end by a
        BlockMoveStar: it crosses the saw's way now and then, so the moment of a tap decides it."""
        self.star(x, y, isCanMove=True, isVerticalMove=vertical, speedMove=speed) if vertical else \
            self.star(x, y, isCanMove=True, speedMove=speed)
        for v in (lo, hi):
            self.blocker("BlockMoveStar", x if vertical else v, v if vertical else y)

    def switch(self, x, y, id, targets, methods=None):
        """A switch with its robot; a saw's touch sends "RunSwitch" to each target id."""
        msgs = [{"go": f"#{id}/Holder/SwitchBot", "methodName": "RunSwitch"}]
        msgs += [{"go": "#" + t, "methodName": "RunSwitch"} for t in targets]
        name = self._name("Switch")
        self.piece("Blocks", "SwitchBox_SwitchBot", x, y, name=name,
                   comps=[{"type": "BoxController", "entitiesToMessage": msgs}], extra={"id": id})
        return name

    def marker(self, x, y, id, angle=0):
        node = {"name": self._name("Marker"), "id": id, "position": [x, y]}
        if angle:
            node["rotation"] = angle
        self.raw("Mechanics", node)


    def laser(self, x, y, mode="Strobe", sides=("Right",), angle=None, **fields):
        c = {"type": "LazerController", "mode": mode}
        for s in ("Top", "Right", "Bottom", "Left"):
            c["enable" + s] = s in sides
        c.update(fields)
        return self.piece("Mechanics", "LaserBox", x, y, name=self._name("Laser"), angle=angle, comps=[c])

    def rotating_group(self, x, y, pieces, name="Turning", turn=-90, speed=1.0, id="turner"):
        """A group that turns a quarter clockwise on "RunSwitch" to `id`;
        `pieces` are nodes positioned relative to (x, y)."""
        node = {"template": "Prefabs/Pieces/RotatingGroup", "name": name, "id": id, "position": [r3(x), r3(y)],
                "components": [{"type": "RotateLevelFlipperOffset", "rotations": [turn]},
                               {"type": "PlatformMover", "speed": speed}],
                "children": pieces}
        if turn != -90:
            node["children"] = pieces + [{"name": "TurnTo", "id": "turnTo", "rotation": turn}]
        self.top_level.append(node)
        return name

    def write(self):
        super().write()
        if self.top_level:
            # rotating groups sit right under the level root
            path = self.path()
            with open(path) as f:
                root = json.load(f)
            root["children"] += self.top_level
            with open(path, "w") as f:
                json.dump(root, f, indent=1)
                f.write("\n")


# Nodes for pieces inside a rotating group (positions relative to the group).
def n_ice_block(x, y, w, h, name="Block"):
    nx, ny = max(1, round(w / 0.2)), max(1, round(h / 0.2))
    kids = [{"name": "Tile", "position": [r3(-w / 2 + (i + 0.5) * w / nx), r3(-h / 2 + (j + 0.5) * h / ny)],
             "scale": [r3(w / nx / 0.2), r3(h / ny / 0.2)],
             "components": [{"type": "SpriteRenderer", "sprite": "Textures/Ground/ice_wall_tile",
                             "sortingLayerName": "Platforms & Blocks Behind"}]}
            for j in range(ny) for i in range(nx)] + ice_edges(w, h)
    return {"name": name, "layer": "Gameplay", "position": [r3(x), r3(y)],
            "components": [{"type": "BoxCollider2D", "size": [r3(w), r3(h)], "friction": 0.4}], "children": kids}


def n_piece(template, x, y, name=None, comps=None, extra=None):
    node = {"template": "Prefabs/Pieces/" + template, "position": [r3(x), r3(y)]}
    if name:
        node["name"] = name
    if comps:
        node["components"] = comps
    if extra:
        node.update(extra)
    return node




@level(49)
def ice_bridge(L):
    # The ice world's breakable box, taught with the arrow: tap the cube the
    # saw sits on and the wind bot blows it along the ledge, over the ice
    # bridge, down the ramp through the zombie into the cage. The bridge is
    # ice too: break it before the saw has crossed and the saw drops on the
    # saw breakers. A star slides up and down where the saw leaves the ledge.
    L.ground()
    L.ledge(-0.9, 0.0, 0.8)
    L.ice(-0.4, 0.0, name="Bridge Ice")
    L.wind(-1.2, 0.1 + 0.09)
    L.ice(-0.75, 0.25, name="Ice", id="ice")
    L.saw(-0.75, 0.35 + SAW_R, bot=True)
    L.arrow(-0.75, 0.43, ["ice"])
    for x in (-0.5, -0.3):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.star(-0.55, 0.1 + SAW_R)
    L.slider(0.15, 0.35, -0.22, 0.45, vertical=True)
    ramp = L.plank((-0.2, -0.12), (0.5, GROUND_TOP + 0.05))
    L.star_on_plank(ramp, 0.15)
    L.zombie(0.7)
    L.cage(1.1)
    L.tap("Ice", 2.7)


@level(50)
def bomb_throw(L):
    # The bomb bot, taught with the arrow: it hangs beside the saw on the
    # pillar, and its blast throws the saw over the pit of saw breakers onto
    # the far ramp. A star rides up and down across the throw, from just over
    # the pit to under the header: set it off when the star will meet the saw.
    L.ground()
    L.ledge(-0.8, -0.2, 0.2, 0.8)
    L.saw(-0.8, 0.2 + SAW_R, bot=True)
    L.ledge(-1.0, -0.6 + 0.55, 0.2, 0.3)
    L.bomb(-1.0, 0.1 + 0.09, name="Bomb", id="bomb", hang=False, power=300)
    L.arrow(-1.0, 0.36, ["bomb"])
    for x in (-0.5, -0.3, -0.1, 0.1):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.star(-0.6, 0.4)
    L.slider(0.12, 0.45, -0.3, 0.65, vertical=True)
    L.plank((0.25, 0.1), (0.85, GROUND_TOP + 0.05))
    L.star(0.78, -0.02)
    L.cage(1.15)
    L.tap("Bomb", 3.2)


@level(51)
def first_turn(L):
    # The first turning level: the saw lands on the switch and the switch
    # turns the ice corner a quarter, so the saw it cradled falls into the
    # cage - through a star that slides to and fro under the corner. The
    # star's run is long, nearly the screen's width, so it comes by seldom:
    # one right moment in the first five seconds.
    L.ground()
    L.ice(-1.0, 0.5, name="Ice")
    L.saw(-1.0, 0.6 + SAW_R)
    L.ledge(-1.0, -0.2, 0.4)
    L.switch(-1.0, 0.0, "sw", ["turner"])
    L.star(-1.0, 0.3)
    L.rotating_group(0.35, 0.33, [
        n_ice_block(0.0, -0.125, 0.4, 0.1, name="Floor"),
        n_ice_block(-0.25, 0.025, 0.1, 0.4, name="Back"),
        n_piece("Saw_BladeBot", 0.0, 0.0),
    ])
    L.star(0.35, 0.05)
    L.slider(0.35, -0.18, -0.6, 1.3)
    L.cage(0.35)
    L.tap("Ice", 2.62)


@level(52)
def frost_line(L):
    # Three zombies, one saw: the wind rolls it along the ledge through two
    # of them, it drops to the ramp, takes the third and breaks the cage.
    # The laser over the ramp is held back by an ice shield: leave it.
    L.ground()
    L.ledge(-0.5, 0.0, 1.7)
    L.wind(-1.25, 0.1 + 0.09)
    L.ice(-0.9, 0.5, name="Ice")
    L.saw(-0.9, 0.6 + SAW_R, bot=True)
    L.star(-0.9, 0.33)
    L.slider(-0.35, 0.25, 0.15, 0.65, vertical=True, speed=4)
    L.zombie(0.1, 0.1 + 0.11)
    L.zombie(0.25, 0.1 + 0.11)
    ramp = L.plank((0.4, -0.05), (0.85, GROUND_TOP + 0.05))
    L.star_on_plank(ramp, 0.0)
    L.zombie(0.95)
    L.laser(0.62, 0.55, mode="On", sides=("Bottom",))
    L.ice(0.62, 0.3, name="Shield Ice")
    L.cage(1.2)
    L.tap("Ice", 2.1)


@level(53)
def turn_into_wind(L):
    # The saw on the right lands on the switch, the switch turns the ice
    # corner on the left, and its saw falls into the wind that blows it off
    # the ledge, down to the zombie and the cage. A star slides across
    # the corner saw's fall, over the whole wind ledge, so it comes by seldom.
    L.ground()
    L.ice(0.45, 0.45, name="Ice")
    L.saw(0.45, 0.55 + SAW_R)
    L.ledge(0.45, -0.1, 0.4)
    L.switch(0.45, 0.1, "sw", ["turner"])
    L.rotating_group(-0.85, 0.5, [
        n_ice_block(0.0, -0.125, 0.4, 0.1, name="Floor"),
        n_ice_block(-0.25, 0.025, 0.1, 0.4, name="Back"),
        n_piece("Saw_BladeBot", 0.0, 0.0),
    ])
    L.slider(-1.1, 0.22, -1.35, 0.2)
    L.ledge(-0.75, -0.1, 1.2)
    L.wind(-1.25, 0.0 + 0.09)
    L.star(-0.35, 0.0 + SAW_R)
    ramp = L.plank((-0.1, -0.15), (0.45, GROUND_TOP + 0.05))
    L.star_on_plank(ramp, 0.1)
    L.zombie(0.65)
    L.cage(1.05)
    L.tap("Ice", 3.88)


@level(54)
def two_doors(L):
    # Two doors in the shaft: the top ice drops the saw on the lower one,
    # and the lower one lets it go, down the ramp through the zombie into
    # the cage. A star glides slowly to and fro under the shaft: open the
    # lower door when it is on its way in.
    L.ground()
    L.wall(-0.85, 0.25, 0.2, 0.9)
    L.wall(-0.35, 0.25, 0.2, 0.9)
    L.ice(-0.6, 0.55, name="Top Ice")
    L.saw(-0.6, 0.65 + SAW_R, bot=True)
    L.star(-0.6, 0.42)
    L.ice(-0.6, 0.2, name="Low Ice")
    L.slider(-0.2, -0.12, -0.75, 0.25, speed=6)
    ramp = L.plank((-0.95, -0.25), (0.2, GROUND_TOP + 0.03))
    L.star_on_plank(ramp, 0.35)
    L.zombie(0.5)
    L.cage(1.0)
    L.tap("Top Ice", 1.3)
    L.tap("Low Ice", 3.6)


@level(55)
def patrol_and_throw(L):
    # A frost zombie paces a floor of saw breakers: drop the first saw on his
    # head. The bomb bot throws the second saw over the wall into the cage,
    # through a star that rides up and down over the wall.
    L.ground()
    for i in range(5):
        L.box("SawBreaker", -1.3 + 0.2 * i, -0.1)
    L.blocker("BlockZombieMove", -1.37, 0.1)
    L.blocker("BlockZombieMove", -0.53, 0.1)
    L.zombie(-0.8, 0.0 + 0.11, walk=True, speed=-4)
    L.ice(-0.95, 0.55, name="Ice")
    L.saw(-0.95, 0.65 + SAW_R)
    L.star(-0.95, 0.35)
    L.ledge(0.05, -0.2, 0.2, 0.8)
    L.saw(0.05, 0.2 + SAW_R, bot=True)
    L.bomb(-0.15, 0.12, name="Bomb", power=150)
    L.wall(0.55, -0.3, 0.2, 0.6)
    L.slider(0.3, 0.4, 0.1, 0.6, vertical=True, speed=-8)
    L.star(0.6, 0.1)
    L.cage(1.05)
    L.tap("Ice", 1.65)  # the zombie walks under the saw's fall for taps at 1.35-2.0
    L.tap("Bomb", 2.0)  # the throw meets the sliding star for blasts at 1.45-2.5  # the zombie walks under the saw's fall for taps at 1.4-2.0 and 3.1-3.7


@level(56)
def wind_bridge(L):
    # The wind blows the saw along the ledge towards a gap over saw breakers;
    # an ice platform glides in and out of the gap and rests there only
    # briefly. Drop the saw so that it reaches the gap with the bridge.
    L.ground()
    L.ledge(-0.85, 0.1, 1.0)
    L.wind(-1.25, 0.2 + 0.09)
    L.ice(-0.9, 0.6, name="Ice")
    L.saw(-0.9, 0.7 + SAW_R, bot=True)
    L.star(-0.9, 0.42)
    L.star(-0.55, 0.2 + SAW_R)
    L.marker(0.0, 0.16, "bridgeIn")
    L.marker(0.0, 0.62, "bridgeOut")
    L.platform(0.0, 0.62, "bridge", waypoints={"waypoints": ["#bridgeIn", "#bridgeOut"], "speed": 1.0,
                                                "delayBetweenWaypoints": 0.3, "loopAtEnd": True})
    L.ledge(0.5, 0.1, 0.4)
    ramp = L.plank((0.72, 0.2), (1.1, GROUND_TOP + 0.3))
    L.star(0.0, 0.2 + SAW_R)
    for x in (-0.3, -0.1, 0.1, 0.3):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.zombie(0.5, 0.2 + 0.11)
    L.cage(1.15)
    L.tap("Ice", 2.7)  # the bridge is in the gap for taps at 2.45-3.0 (and next at 5.05)


@level(57)
def under_the_sun(L):
    # A sun bot rests on the ramp and burns any saw it touches; now and then
    # it hops up for a moment: let the saw go so that it rolls by under the hop.
    L.ground()
    ramp = L.plank((-1.35, 0.55), (0.3, -0.35))
    L.saw_on_plank(ramp, -0.7, bot=True)
    L.ice_on_plank(ramp, -0.45, name="Ice")
    L.star_on_plank(ramp, -0.2)
    L.marker(-0.3, 0.07, "sunLow")
    L.marker(-0.3, 0.07, "sunRest")  # a second marker in the same place: the bot rests low
    L.marker(-0.3, 0.45, "sunHigh")
    L.piece("Mechanics", "SunBot", -0.3, 0.45, name="Sun Bot",
            comps=[{"type": "Waypoints", "waypoints": ["#sunLow", "#sunRest", "#sunHigh"],
                    "customSpeed": [0.5, 1.9, 0.5], "delayBetweenWaypoints": 0.1, "loopAtEnd": True}])
    L.star_on_plank(ramp, 0.0)
    L.star_on_plank(ramp, 0.55)
    L.zombie(0.55)
    L.cage(1.0)
    L.tap("Ice", 2.5)  # the saw passes the bot while it is up for taps at 2.25-2.8 (next from 5.5)


@level(58)
def bomb_delivery(L):
    # The bomb bot is out of reach of the saw: drop it on the step below
    # first, then its blast throws the saw over the wall to the cage - through
    # a star that rides up and down on the far side, so the blast's moment
    # matters too.
    L.ground()
    L.ledge(-0.9, -0.1, 0.4)
    L.saw(-1.0, 0.0 + SAW_R, bot=True)
    L.ice(-1.25, 0.4, name="Ice")
    L.bomb(-1.25, 0.59, name="Bomb", hang=False, power=450)
    L.ledge(-1.25, -0.4, 0.2, 0.4)
    L.wall(-0.1, -0.2, 0.2, 0.6)
    for x in (-0.5, -0.3):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.star(-0.55, 0.31)
    L.star(-0.1, 0.4)
    L.slider(0.45, 0.34, 0.05, 0.85, vertical=True)
    L.ledge(0.6, -0.15, 0.2)
    L.zombie(0.6, -0.05 + 0.11)
    L.wall(1.35, -0.1, 0.1, 1.0)
    L.cage(1.05)
    L.tap("Ice", 1.3)
    L.tap("Bomb", 2.2)  # the throw meets the riding star for blasts at 1.70-2.75 and 4.65-5.85


@level(59)
def trapdoor_chain(L):
    # One tap: the first saw rolls into the switch, the switch drops the
    # trapdoor under the second saw, which takes the zombie on its way to
    # the cage - through a star gliding across its fall onto the zombie and
    # a star riding up and down before the cage: they line up seldom.
    L.ground()
    r1 = L.plank((-1.35, 0.6), (-0.6, 0.2))
    L.saw_on_plank(r1, -0.3)
    L.ice_on_plank(r1, -0.05, name="Ice")
    L.star_on_plank(r1, 0.22)
    L.ledge(-0.4, 0.0, 0.6)
    L.switch(-0.2, 0.2, "sw", ["trap"])
    L.marker(0.15, 0.45, "trapTurn", angle=-35)
    L.platform(0.15, 0.45, "trap", turn_to="trapTurn", speed=0.5)
    L.saw(0.05, 0.49 + SAW_R, bot=True)
    L.zombie(0.55, -0.1 + 0.11)
    L.ledge(0.55, -0.2, 0.4)
    L.slider(0.8, 0.22, 0.0, 1.35, speed=-10)
    L.slider(0.92, -0.1, -0.4, 0.1, vertical=True, speed=12)
    L.cage(1.25)
    L.tap("Ice", 3.55)  # both riding stars meet the second saw for taps at 3.3-3.8 (next at 5.45)


@level(60)
def portal_laser(L):
    # The portal sends the saw into the walled shaft on the right, where two
    # lasers blink across at their own pace: time the drop so that the saw
    # falls past both while they are dark.
    L.ground()
    L.ice(-1.0, 0.55, name="Ice")
    L.saw(-1.0, 0.65 + SAW_R, bot=True)
    L.star(-1.0, 0.3)
    L.raw("Mechanics", {"template": "Prefabs/Pieces/PortalEntry", "name": "Portal", "position": [-1.0, 0.0],
                        "components": [{"type": "Portal", "portalLink": "#exitA"}]})
    L.raw("Mechanics", {"template": "Prefabs/Pieces/PortalExit", "name": "Portal Exit", "id": "exitA",
                        "position": [0.45, 0.55]})
    for x in (-1.1, -0.9):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.wall(0.2, 0.15, 0.2, 0.9)
    L.wall(0.7, 0.25, 0.2, 0.7)
    L.laser(0.2, 0.15, mode="Strobe", sides=("Right",), strobeTimeOut=0.45)
    L.laser(0.7, 0.42, mode="Strobe", sides=("Left",), strobeTimeOut=0.8)
    L.star(0.45, 0.3)
    L.star(0.45, -0.05)
    ramp = L.plank((0.3, -0.2), (0.75, GROUND_TOP + 0.03))
    L.zombie(0.9)
    L.cage(1.2)
    L.tap("Ice", 2.6)  # both beams dark as the saw falls by for taps at 2.4-2.8 (briefly at 3.7, 4.4)


@level(61)
def two_corners(L):
    # One tap, three saws: the first turns the left corner, whose saw rolls
    # into the second switch, which turns the right corner over the cage -
    # and its saw falls through a sliding star: drop the first saw at the
    # star's moment. The second saw rolls along the floor over a gap bridged
    # by ice: break either half before it has crossed and the saw is lost.
    L.ground(-3.4, -0.05)
    L.ground(0.35, 3.4)
    for k, x in enumerate((0.05, 0.25)):
        L.ice(x, GROUND_TOP - 0.1, name="Bridge Ice" + (" 2" if k else ""))
        L.box("SawBreaker", x, GROUND_TOP - 0.32)
    L.ice(-1.15, 0.45, name="Ice")
    L.saw(-1.15, 0.55 + SAW_R)
    L.ledge(-1.15, -0.2, 0.4)
    L.switch(-1.15, 0.0, "sw1", ["cornerA"])
    L.star(-1.15, 0.3)
    L.rotating_group(-0.55, 0.4, [
        n_ice_block(0.0, -0.125, 0.4, 0.1, name="Floor"),
        n_ice_block(-0.25, 0.025, 0.1, 0.4, name="Back"),
        n_piece("Saw_BladeBot", 0.0, 0.0),
    ], name="Corner A", id="cornerA")
    ramp = L.plank((-0.75, 0.05), (-0.35, -0.5))
    L.star_on_plank(ramp, 0.1)
    L.zombie(0.45)
    L.switch(0.62, GROUND_TOP + 0.1, "sw2", ["cornerB"])
    L.rotating_group(0.95, 0.38, [
        n_ice_block(0.0, -0.125, 0.4, 0.1, name="Floor"),
        n_ice_block(-0.25, 0.025, 0.1, 0.4, name="Back"),
        n_piece("Saw", 0.0, 0.0),
    ], name="Corner B", id="cornerB")
    L.slider(0.95, 0.08, 0.6, 1.3)
    L.cage(0.95)
    L.tap("Ice", 2.9)  # the last saw falls through the sliding star for taps at 1.30-1.85, 2.55-3.10, 3.85-4.40


@level(62)
def cardboard_crowd(L):
    # The blast tips the saw into the shaft; it cuts down through the
    # cardboard and comes to rest on the ice gate. Open the gate as the star
    # below rides into the way: the saw rolls down the ramp through it and
    # mows down the two zombies pacing before the cage.
    L.ground()
    L.ledge(-1.05, 0.38, 0.6)
    L.box("Explosive", -1.25, 0.58, powerExplosion=90)
    L.saw(-0.95, 0.48 + SAW_R, bot=True)
    L.wall(-0.85, 0.0, 0.2, 0.7)
    L.wall(-0.25, 0.15, 0.2, 0.8)
    L.box("Cardboard", -0.65, 0.15)
    L.box("Cardboard", -0.45, 0.15)
    L.ice(-0.55, -0.15, name="Gate Ice")
    ramp = L.plank((-0.8, -0.32), (0.05, GROUND_TOP + 0.02))
    L.star(-0.8, 0.62)
    L.star(-0.45, 0.0)
    L.slider(0.0, -0.2, -0.52, 0.05, vertical=True)
    L.blocker("BlockZombieMove", 0.15, GROUND_TOP + 0.13)
    L.blocker("BlockZombieMove", 0.62, GROUND_TOP + 0.13)
    L.zombie(0.3, walk=True, speed=-3)
    L.zombie(0.5, walk=True, speed=-3)
    L.cage(0.85)
    L.tap("TNT", 1.3)
    L.tap("Gate Ice", 2.65)  # the saw meets the riding star for gate taps at 2.50-2.80 and 4.45-4.75


@level(63)
def wind_under_laser(L):
    # The wind blows the saw along the ledge under a blinking laser: drop it
    # so that it slips under while the beam is dark. The bomb bot by the
    # saw only throws it off its way.
    L.ground()
    L.ledge(-0.6, -0.1, 1.5)
    L.wind(-1.25, 0.0 + 0.09)
    L.ice(-0.95, 0.5, name="Ice")
    L.saw(-0.95, 0.6 + SAW_R, bot=True)
    L.star(-0.95, 0.25)
    L.bomb(-1.2, 0.4, name="Bomb", power=600)
    L.laser(-0.3, 0.55, mode="Strobe", sides=("Bottom",), strobeTimeOut=0.6)
    L.star(-0.3, 0.0 + SAW_R)
    L.star(0.05, 0.0 + SAW_R)
    L.zombie(0.75)
    L.cage(1.15)
    L.tap("Ice", 1.75)  # under the dark beam for taps at 1.50-2.00, 2.80-3.30, 4.05-4.60 (beams on the step clock)


@level(64)
def lift_to_wind(L):
    # The first saw lands on the switch; the switch raises the lift under the
    # second saw into the wind, which blows it along the ledge and down the
    # ramp to the zombie and the cage. A star rides up and down over the
    # ledge: drop the first saw so that the second one meets it. The laser
    # over the ramp is held back by an ice shield: leave it.
    L.ground()
    L.ice(1.1, 0.45, name="Ice")
    L.saw(1.1, 0.55 + SAW_R)
    L.ledge(1.1, -0.05, 0.4)
    L.switch(1.1, 0.15, "sw", ["lift"])
    L.star(1.1, 0.3)
    L.marker(-0.95, 0.37, "liftUp")
    L.platform(-0.95, -0.3, "lift", move_to="liftUp", speed=1.0)
    L.saw(-0.95, -0.26 + SAW_R, bot=True)
    L.wall(-0.95, -0.5, 0.2, 0.2)
    L.wind(-1.29, 0.39 + 0.09)
    L.star(-0.95, 0.1)
    L.ledge(-0.5, 0.3, 0.6)
    L.slider(-0.55, 0.62, 0.45, 0.85, vertical=True)
    ramp = L.plank((-0.15, 0.35), (0.45, -0.2))
    L.laser(0.3, 0.58, mode="On", sides=("Bottom",))
    L.ice(0.3, 0.33, name="Shield Ice")
    L.ledge(0.6, -0.4, 0.2)
    L.zombie(0.6, -0.3 + 0.11)
    L.cage(1.1)
    L.tap("Ice", 1.52)  # the saw meets the riding star for taps at 1.40-1.65, 2.45-2.70, ...


@level(65)
def bomb_relay(L):
    # Two bomb bots, one saw: the first throws it onto the ramp, it rolls
    # into the ice valley and settles - then the second throws it on, onto
    # the zombie and into the cage.
    L.ground()
    L.ledge(-1.15, -0.4, 0.2, 0.4)
    L.saw(-1.15, -0.2 + SAW_R, bot=True)
    L.bomb(-1.3, -0.3, name="Low Bomb")
    L.plank((-0.55, -0.02), (0.2, -0.25))
    L.plank((0.2, -0.25), (0.45, 0.1))
    L.bomb(0.0, -0.45, name="High Bomb", power=360)
    L.star(-0.75, 0.1)
    L.star(0.45, 0.2)
    L.zombie(0.85)
    L.star(0.75, 0.1)
    L.wall(1.35, -0.1, 0.1, 1.0)
    L.cage(1.15)
    L.tap("Low Bomb", 1.3)
    L.tap("High Bomb", 3.0)


@level(66)
def turn_the_beam(L):
    # The laser bars the right saw's fall. Drop the left saw first: its
    # switch turns the laser a quarter so the beam points at the ground, and
    # the way down is clear - then let the right saw go as the star gliding
    # to and fro under it comes by.
    L.ground()
    L.ice(-0.95, 0.55, name="Left Ice")
    L.saw(-0.95, 0.65 + SAW_R)
    L.ledge(-0.95, -0.3, 0.4)
    L.switch(-0.95, -0.1, "sw", ["turner"])
    L.star(-0.95, 0.25)
    L.rotating_group(-0.2, 0.15, [
        n_piece("LaserBox", 0.0, 0.0, name="Laser", comps=[
            {"type": "LazerController", "mode": "On", "enableTop": False, "enableRight": True,
             "enableBottom": False, "enableLeft": False}]),
    ], name="Turning Laser")
    L.wall(0.85, 0.25, 0.2, 0.6)
    L.ice(0.3, 0.45, name="Right Ice")
    L.saw(0.3, 0.55 + SAW_R, bot=True)
    L.slider(0.0, -0.12, -0.1, 0.7, speed=8)
    ramp = L.plank((0.05, -0.2), (0.6, GROUND_TOP + 0.03))
    L.star_on_plank(ramp, 0.1)
    L.zombie(0.8)
    L.cage(1.15)
    L.tap("Left Ice", 1.3)
    L.tap("Right Ice", 3.4)  # past the gliding star for taps at 3.15-3.65


@level(67)
def two_timings(L):
    # Two saws, two moments: drop the left one on the pacing zombie's head,
    # and let the right one fall through the blinking laser in the dark.
    L.ground()
    for i in range(5):
        L.box("SawBreaker", -1.3 + 0.2 * i, -0.1)
    L.blocker("BlockZombieMove", -1.37, 0.1)
    L.blocker("BlockZombieMove", -0.53, 0.1)
    L.zombie(-0.7, 0.0 + 0.11, walk=True, speed=-5)
    L.ice(-0.9, 0.55, name="Left Ice")
    L.saw(-0.9, 0.65 + SAW_R)
    L.star(-0.9, 0.35)
    L.wall(0.05, 0.3, 0.2, 0.8)
    L.wall(0.55, 0.3, 0.2, 0.8)
    L.ice(0.3, 0.45, name="Right Ice")
    L.saw(0.3, 0.55 + SAW_R, bot=True)
    L.laser(0.05, 0.3, mode="Strobe", sides=("Right",), strobeTimeOut=0.35)
    L.star(0.3, 0.15)
    ramp = L.plank((-0.05, -0.22), (0.6, GROUND_TOP + 0.03))
    L.star_on_plank(ramp, 0.15)
    L.zombie(0.8)
    L.cage(1.15)
    L.tap("Left Ice", 1.5)
    L.tap("Right Ice", 2.85)  # through the dark beam for taps at 1.95-2.25, 2.7-3.0, 3.45-3.75


@level(68)
def frost_crowd(L):
    # Four zombies. The bomb sends the first saw along the ledge - over the
    # ice bridge, leave it - through two of them, down to the third and into
    # the cage; the ice holds back the second saw, for the one on the high
    # ledge, and it rolls across that ledge through a star riding up and down
    # over it. It must be done before the first saw reaches the cage.
    L.ground()
    L.ledge(-1.0, 0.15, 0.3)
    L.ice(-0.75, 0.15, name="Bridge Ice")
    L.ledge(-0.3, 0.15, 0.7)
    L.box("SawBreaker", -0.75, GROUND_TOP + 0.1)
    L.saw(-1.0, 0.25 + SAW_R, bot=True)
    L.bomb(-1.2, 0.33, name="Bomb", power=140)
    L.zombie(-0.45, 0.25 + 0.11)
    L.zombie(-0.2, 0.25 + 0.11)
    L.star(-0.75, 0.33)
    down = L.plank((0.08, 0.22), (0.65, GROUND_TOP + 0.03))
    L.star_on_plank(down, 0.0)
    L.zombie(0.82)
    L.ledge(0.9, 0.1, 0.4)
    L.zombie(0.9, 0.2 + 0.11)
    r = L.plank((1.34, 0.48), (1.04, 0.18))
    L.saw_on_plank(r, 0.1)
    L.ice_on_plank(r, -0.1, name="Ice")
    L.slider(0.8, 0.5, 0.25, 0.6, vertical=True, speed=3)
    L.cage(1.2)
    L.tap("Bomb", 1.3)
    L.tap("Ice", 2.6)  # through the riding star for taps at 2.35-2.85


@level(69)
def wind_portal_sun(L):
    # The wind blows the saw over the ice bridge - leave it - into the portal
    # at the ledge's end; it comes out on the right still flying, past a
    # bobbing sun bot: drop it so that it comes through while the bot is up,
    # onto the zombie and the cage.
    L.ground()
    L.ledge(-0.95, 0.0, 0.8)
    L.ice(-0.45, 0.0, name="Bridge Ice")
    L.ledge(-0.25, 0.0, 0.2)
    L.box("SawBreaker", -0.45, GROUND_TOP + 0.1)
    L.wind(-1.25, 0.1 + 0.09)
    L.ice(-0.9, 0.55, name="Ice")
    L.saw(-0.9, 0.65 + SAW_R, bot=True)
    L.star(-0.9, 0.35)
    L.star(-0.45, 0.1 + SAW_R)
    L.raw("Mechanics", {"template": "Prefabs/Pieces/PortalEntry", "name": "Portal", "position": [-0.06, 0.18],
                        "components": [{"type": "Portal", "portalLink": "#exitA"}]})
    L.raw("Mechanics", {"template": "Prefabs/Pieces/PortalExit", "name": "Portal Exit", "id": "exitA",
                        "position": [0.45, 0.35]})
    for x in (0.15, 0.35, 0.55):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.marker(0.72, 0.27, "sunLow")
    L.marker(0.72, 0.58, "sunHigh")
    L.piece("Mechanics", "SunBot", 0.72, 0.27, name="Sun Bot",
            comps=[{"type": "Waypoints", "waypoints": ["#sunHigh", "#sunLow"], "speed": 1.0,
                    "delayBetweenWaypoints": 0.5}])
    L.star(0.72, 0.27)
    L.ledge(0.95, -0.15, 0.4)
    L.zombie(0.95, -0.05 + 0.11)
    L.wall(1.35, 0.0, 0.1, 1.2)
    L.cage(1.15)
    L.tap("Ice", 2.1)  # past the sun bot while it is up for taps at 1.35-2.85


@level(70)
def flip_and_throw(L):
    # The wind blows the first saw into the switch; the switch turns the ice
    # cup upside down, its saw drops on the pillar by the bomb bot - and the
    # blast throws it over the zombie into the cage.
    L.ground()
    L.ledge(-0.85, 0.2, 1.0)
    L.wind(-1.27, 0.3 + 0.09)
    L.ice(-1.0, 0.6, name="Ice")
    L.saw(-1.0, 0.7 + SAW_R)
    L.switch(-0.45, 0.4, "sw", ["turner"])
    L.star(-0.75, 0.3 + SAW_R)
    L.rotating_group(0.15, 0.55, [
        n_ice_block(0.0, -0.125, 0.4, 0.1, name="Floor"),
        n_ice_block(-0.25, -0.05, 0.1, 0.25, name="Left Side"),
        n_ice_block(0.25, -0.05, 0.1, 0.25, name="Right Side"),
        n_piece("Saw_BladeBot", 0.0, 0.0),
    ], name="Ice Cup", turn=-180, speed=1.2)
    L.star(0.15, 0.2)
    L.ledge(0.15, -0.35, 0.2, 0.5)
    L.bomb(-0.02, -0.2, name="Bomb")
    L.ledge(0.8, -0.05, 0.2)
    L.zombie(0.8, 0.05 + 0.11)
    L.star(0.5, 0.25)
    L.wall(1.35, 0.0, 0.1, 1.2)
    L.cage(1.15)
    L.tap("Ice", 1.3)
    L.tap("Bomb", 4.5)


def corner(saw="Saw"):
    """An ice corner for a rotating group: a floor and a back wall on the left, cradling a saw."""
    return [n_ice_block(0.0, -0.125, 0.4, 0.1, name="Floor"),
            n_ice_block(-0.25, 0.025, 0.1, 0.4, name="Back"),
            n_piece(saw, 0.0, 0.0)]


@level(71)
def long_chain(L):
    # One tap, three saws, two turns: the first saw throws the first switch,
    # the corner drops the second into the wind, the wind blows it along the
    # ledge - over an ice bridge, leave it - to the wall, where it drops on
    # the second switch, and the last corner lets the third saw roll down
    # through the zombie into the cage. A star rides up and down across the
    # foot of the ramp: the one tap sets the whole chain's clock.
    L.ground()
    L.ice(-1.2, 0.42, name="Ice")
    L.saw(-1.2, 0.52 + SAW_R)
    L.star(-1.2, 0.3)
    L.ledge(-1.2, -0.15, 0.4)
    L.switch(-1.2, 0.05, "sw1", ["cornerA"])
    L.rotating_group(-0.5, 0.6, corner("Saw_BladeBot"), name="Corner A", id="cornerA")
    L.ledge(-0.5, 0.0, 0.4)
    L.ice(-0.2, 0.0, name="Bridge Ice")
    L.ledge(0.0, 0.0, 0.2)
    L.box("SawBreaker", -0.2, GROUND_TOP + 0.1)
    L.wind(-0.8, 0.1 + 0.09)
    L.star(-0.2, 0.1 + SAW_R)
    L.wall(0.3, 0.3, 0.1, 0.6)
    L.ledge(0.15, -0.4, 0.4, 0.4)
    L.switch(0.175, -0.1, "sw2", ["cornerB"])
    L.rotating_group(0.65, 0.38, corner(), name="Corner B", id="cornerB")
    L.plank((0.42, 0.1), (0.9, GROUND_TOP + 0.04))
    L.slider(0.9, -0.2, -0.45, 0.1, vertical=True, speed=-8)
    L.zombie(1.0)
    L.wall(1.35, 0.0, 0.1, 1.2)
    L.cage(1.15)
    L.tap("Ice", 2.0)  # the chain brings the last saw through the riding star for taps at 1.7-2.3


@level(72)
def grand_finale(L):
    # Everything at once. The bomb bot pushes the left saw into the switch
    # that turns the laser away from the shaft; only then may the middle saw
    # fall, into the wind, which blows it along the ledge through a zombie
    # and over the ice bridge - leave that one - down to the ice gate on the
    # ramp, where it waits. Open the gate as the star below rides into the
    # way: the saw rolls on through the last zombie into the cage. Opened
    # early, the gate lets the saw roll by while the star is up.
    L.ground()
    L.ledge(-1.1, -0.15, 0.6)
    L.saw(-1.12, -0.05 + SAW_R)
    L.bomb(-1.31, 0.04, name="Bomb", power=120)
    L.switch(-0.9, 0.05, "sw", ["turner"])
    L.rotating_group(-0.85, 0.35, [
        n_piece("LaserBox", 0.0, 0.0, name="Laser", comps=[
            {"type": "LazerController", "mode": "On", "enableTop": False, "enableRight": True,
             "enableBottom": False, "enableLeft": False}]),
    ], name="Turning Laser")
    L.ice_block(0.15, 0.4, 0.1, 0.3, name="Beam Stop", snow=False)
    L.ice(-0.45, 0.43, name="Middle Ice")
    L.saw(-0.45, 0.53 + SAW_R, bot=True)
    L.star(-0.45, 0.2)
    L.ledge(-0.45, -0.05, 0.6)
    L.ice(-0.05, -0.05, name="Bridge Ice")
    L.box("SawBreaker", -0.05, GROUND_TOP + 0.1)
    L.wind(-0.68, 0.05 + 0.09)
    L.zombie(-0.25, 0.05 + 0.11)
    down = L.plank((0.3, -0.2), (0.85, -0.5))
    L.ice_on_plank(down, 0.18, name="Gate Ice")
    L.star(0.2, -0.04)
    L.slider(0.93, -0.4, -0.56, 0.1, vertical=True, speed=8)
    L.zombie(1.05)
    L.cage(1.25)
    L.tap("Bomb", 1.3)
    L.tap("Middle Ice", 3.0)
    L.tap("Gate Ice", 6.6)  # into the riding star for taps at 6.3-6.9


if __name__ == "__main__":
    run(LEVELS, sys.argv[1:], cls=IceLevel)
