#!/usr/bin/env python3
"""Writes the portal world's level templates (25-48) and their solutions.

    python3 tools/levels/make_world2.py          # every level
    python3 tools/levels/make_world2.py 25 27    # only levels 25 and 27

Built on the forest kit (level_kit.py, make_levels.py), dressed in the
portal world's violet stone, void platforms, violet zombies and cyan beams.
Each level is a function below: its pieces, then the taps that solve it and
the stars they earn. Verify with the replay test.
"""
import copy
import json
import os
import sys

from level_kit import GROUND_TOP, SAW_R, BOX, CAGE_HALF_H, Level, r3, run
from make_levels import switch_box, marker

PIECES_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources", "Prefabs", "Pieces")
CYAN = ("#3ef2ffff", "#7af8ffee")

LEVELS = {}


def level(n):
    def wrap(f):
        LEVELS[n] = f
        return f
    return wrap


class VoidLevel(Level):
    """A level in the portal world's dress."""

    platform_sprite = "platform_void"
    ground_sprite = "Textures/Ground/stone_ground"

    def ledge(self, x, y, w, h=0.2, sprite="Textures/Ground/stone_tile", name="Ledge", angle=0):
        nx, ny = max(1, round(w / 0.2)), max(1, round(h / 0.2))
        kids = []
        for j in range(ny):
            for i in range(nx):
                spr = sprite
                if sprite == "Textures/Ground/stone_tile" and j < ny - 1:
                    spr = "Textures/Ground/stone_wall_tile"
                kids.append({"name": "Tile", "position": [r3(-w / 2 + (i + 0.5) * w / nx), r3(-h / 2 + (j + 0.5) * h / ny)],
                             "scale": [r3(w / nx / 0.2), r3(h / ny / 0.2)],
                             "components": [{"type": "SpriteRenderer", "sprite": spr,
                                             "sortingLayerName": "Platforms & Blocks Behind"}]})
        return self._add("Ground", {
            "name": self._name(name), "layer": "Gameplay", "position": [r3(x), r3(y)], "rotation": r3(angle),
            "components": [{"type": "BoxCollider2D", "size": [r3(w), r3(h)], "friction": 0.4}], "children": kids})

    def wall(self, x, y, w, h, name="Wall"):
        return self.ledge(x, y, w, h, sprite="Textures/Ground/stone_wall_tile", name=name)

    def plank(self, a, b, name="Ramp", sprite="Textures/Pieces/platform_void"):
        return Level.plank(self, a, b, name=name, sprite=sprite)

    def zombie(self, x, y=GROUND_TOP + 0.11, walk=False, speed=None, name=None):
        node = Level.zombie(self, x, y, walk=walk, speed=speed, name=name)
        node["components"][0]["zombieName"] = "Violet"
        return node

    def stone(self, x, y, name=None, id=None, **fields):
        return self.box("Stone", x, y, name=name or self._name("Stone"), id=id, **fields)

    def sliding_star(self, x, y, x0, x1, speed=8, vertical=False):
        """A star sliding between two turning areas at x0 and x1 (y0 and y1 when vertical)."""
        fields = {"isCanMove": True, "speedMove": speed}
        if vertical:
            fields["isVerticalMove"] = True
            self.blocker("BlockMoveStar", x, x0)
            self.blocker("BlockMoveStar", x, x1)
        else:
            self.blocker("BlockMoveStar", x0, y)
            self.blocker("BlockMoveStar", x1, y)
        return self.star(x, y, **fields)

    # --- portal-world pieces ---------------------------------------------
    def portal(self, entry, exit, offsets=False, stop=False, name=None):
        """An entry at `entry` linked to its own exit at `exit`; `offsets`
        keeps the saw's (mirrored) offset, `stop` lets it out at rest."""
        k = self.counts.get("Portal", 0) + 1
        exit_id = f"exit{k}"
        comp = {"type": "Portal", "portalLink": "#" + exit_id}
        if offsets:
            comp["dontUseOffsets"] = False
        if stop:
            comp["removeVelocityOnExit"] = True
        self.piece("Mechanics", "PortalEntry", entry[0], entry[1], name=name or self._name("Portal"), comps=[comp])
        self.piece("Mechanics", "PortalExit", exit[0], exit[1], name=self._name("Portal Exit"), extra={"id": exit_id})

    def laser(self, x, y, mode="On", angle=0, top=False, right=False, bottom=False, left=False, id=None, **timing):
        """A laser box with cyan beams; only the named sides shine. With an
        `id`, a switch can send it "DisableBeams"."""
        with open(os.path.join(PIECES_DIR, "LaserBox.json")) as f:
            node = json.load(f)
        if id:
            node["id"] = id
        k = self.counts.get("Laser", 0) + 1
        node["name"] = self._name("Laser")
        node["position"] = [r3(x), r3(y)]
        if angle:
            node["rotation"] = r3(angle)
        ctl = node["components"][2]
        ctl.update({"mode": mode, "enableTop": top, "enableRight": right, "enableBottom": bottom, "enableLeft": left})
        ctl.update(timing)
        for side in ("top", "right", "bottom", "left"):
            ctl[side + "Lazer"] = f"#l{k}{side}"
        for beam in node["children"][1:]:
            side = beam["id"]
            beam["id"] = f"l{k}{side}"
            line, lazer = beam["components"]
            line["startColor"], line["endColor"] = CYAN
            lazer["lazerParticleEffect"] = f"#l{k}{side}End"
            end = beam["children"][0]
            end["id"] = f"l{k}{side}End"
            end["components"] = [{"type": "SpriteRenderer", "sprite": "Textures/Pieces/laser_end_glow_cyan"},
                                 {"type": "ParticleSystem", "startColor": "#7af8ffff"}]
        return self._add("Mechanics", node)

    def sunbot(self, x, y, points, speed=2, delay=0.25, loop=True, name=None, legs=None):
        """A sun bot on a carrier travelling through `points` (level markers)."""
        ids = []
        for i, p in enumerate(points):
            k = self.counts.get("Marker", 0) + 1
            mid = f"sunPath{k}"
            marker(self, p[0], p[1], mid)
            ids.append("#" + mid)
        way = {"type": "Waypoints", "waypoints": ids, "speed": speed, "delayBetweenWaypoints": delay,
               "loopAtEnd": loop}
        if legs:
            way["customSpeed"] = list(legs)
        self.piece("Mechanics", "SunBot", x, y, name=name or self._name("SunBot"), comps=[way])



def switch_off(L, x, y, id, lasers, targets=()):
    """A switch with its robot; a saw's touch switches the lasers `lasers`
    off for good and sends "RunSwitch" to each of `targets`."""
    msgs = [{"go": f"#{id}/Holder/SwitchBot", "methodName": "RunSwitch"}]
    msgs += [{"go": "#" + t, "methodName": "DisableBeams"} for t in lasers]
    msgs += [{"go": "#" + t, "methodName": "RunSwitch"} for t in targets]
    L.piece("Blocks", "SwitchBox_SwitchBot", x, y, name=L._name("Switch"),
            comps=[{"type": "BoxController", "entitiesToMessage": msgs}], extra={"id": id})


def on_top(y_surface):
    """Centre height of a saw resting on a surface at y."""
    return r3(y_surface + SAW_R)


# --------------------------------------------------------------------------
@level(25)
def stone_gate(L):
    # Stone boxes break like wood. The cage is walled off: the saw drops into
    # the portal and comes out over the cage, where a star slides across its
    # fall. Let it go when the star is on its way in.
    L.ground()
    L.stone(-0.8, 0.05, name="Stone", id="stone")
    L.saw(-0.8, on_top(0.15))
    L.arrow(-0.8, 0.4, ["stone"], text="Tap the stone!")
    L.star(-0.8, -0.18)
    L.portal((-0.8, -0.42), (0.6, 0.4))
    L.wall(-0.1, -0.05, 0.2, 1.1)
    L.sliding_star(0.6, 0.15, 0.15, 1.05)
    L.star(0.6, -0.12)
    L.cage(0.6)
    L.tap("Stone", 2.25)


@level(26)
def zombie_first(L):
    # The zombie's saw goes the long way, through the portal; the cage's saw
    # drops straight down. Free the hero only once the zombie is down.
    L.ground()
    L.stone(-1.0, 0.1, name="Left Stone")
    L.saw(-1.0, on_top(0.2))
    L.star(-1.0, -0.15)
    L.portal((-1.0, -0.42), (0.2, 0.4))
    L.wall(-0.45, -0.1, 0.2, 1.0)
    L.star(0.2, 0.1)
    L.wall(0.5, -0.3, 0.1, 0.6)
    L.zombie(0.2)
    L.stone(0.9, 0.3, name="Right Stone")
    L.saw(0.9, on_top(0.4), bot=True)
    L.star(0.9, 0.03)
    L.cage(0.9)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.2)


@level(28)
def strobe_shaft(L):
    # A strobing beam crosses the shaft: let the saw go so that it falls
    # through the dark, into the portal that leads to the cage, where a star
    # slides across its fall.
    L.ground()
    L.wall(-0.35, 0.0, 0.2, 1.2)
    L.wall(0.35, 0.0, 0.2, 1.2)
    L.stone(0.0, 0.35, name="Stone")
    L.saw(0.0, on_top(0.45), bot=True)
    L.star(0.0, 0.2)
    L.laser(-0.2, 0.0, mode="Strobe", right=True, strobeTimeOut=0.8)
    L.star(0.0, -0.2)
    L.portal((0.0, -0.45), (0.95, 0.4))
    L.sliding_star(0.95, 0.1, 0.75, 1.35, speed=6)
    L.wall(0.65, 0.0, 0.2, 1.2)
    L.cage(1.0)
    L.tap("Stone", 3.4)


@level(30)
def closing_door(L):
    # The left saw goes the long way, through two portals. The right saw's
    # switch slides a door over the second portal: close it only behind the
    # first saw.
    L.ground()
    L.stone(-1.1, 0.3, name="Left Stone")
    L.saw(-1.1, on_top(0.4))
    L.star(-1.1, 0.0)
    L.portal((-1.1, -0.45), (-0.6, 0.45))
    L.wall(-0.85, -0.1, 0.1, 1.0)
    L.portal((-0.6, -0.45), (0.75, 0.45))
    marker(L, -0.6, -0.27, "doorTo")
    L.platform(-0.1, -0.27, "door", move_to="doorTo", speed=0.4)
    L.stone(0.05, 0.3, name="Right Stone")
    L.saw(0.05, on_top(0.4), bot=True)
    L.ledge(0.05, -0.25, 0.4)
    switch_box(L, 0.05, -0.05, "sw", ["door"])
    L.star(0.05, 0.17)
    L.wall(0.35, -0.1, 0.1, 1.0)
    L.star(0.75, 0.1)
    L.cage(0.75)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.0)


@level(31)
def two_beams(L):
    # One laser, two shafts: its beam swings from one to the other. Each saw
    # must fall while its own shaft is dark; the zombie's goes first.
    L.ground()
    L.wall(-0.85, 0.0, 0.2, 1.2)
    L.wall(0.85, 0.0, 0.2, 1.2)
    L.wall(0.0, -0.3, 0.2, 0.6)
    L.laser(0.0, 0.1, mode="Sequence", left=True, right=True, sequenceTimeOut=0.55, sequenceHideTimeOut=0.15)
    L.wall(0.0, 0.4, 0.2, 0.4)
    L.stone(-0.45, 0.42, name="Left Stone")
    L.saw(-0.45, on_top(0.52), bot=True)
    L.stone(0.45, 0.42, name="Right Stone")
    L.saw(0.45, on_top(0.52))
    L.star(-0.45, 0.22)
    L.star(0.45, 0.22)
    L.star(0.45, -0.1)
    L.zombie(-0.45)
    L.cage(0.45)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 2.1)


@level(32)
def bridge_on_call(L):
    # The first saw calls the bridge; only then may the second one fall. The
    # bridge leads it into the portal, and out over the walled-in cage.
    L.ground()
    L.stone(-1.1, 0.35, name="Left Stone")
    L.saw(-1.1, on_top(0.45))
    L.star(-1.1, 0.15)
    L.ledge(-1.1, -0.2, 0.4)
    switch_box(L, -1.1, 0.0, "sw", ["bridge"])
    marker(L, 0.1, 0.0, "bridgeTo")
    L.platform(-0.55, 0.0, "bridge", angle=-20, move_to="bridgeTo", speed=1.5)
    L.stone(0.1, 0.4, name="Right Stone")
    L.saw(0.1, on_top(0.5), bot=True)
    L.star(0.1, 0.22)
    L.portal((0.52, -0.2), (1.05, 0.45), stop=True)
    for x in (-0.1, 0.1, 0.3):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.wall(0.75, 0.0, 0.2, 1.2)
    L.star(1.05, 0.1)
    L.cage(1.05)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.0)


@level(27)
def mirror(L):
    # The portal mirrors the saw's offset: what falls in on the left comes out
    # on the right of the exit, and the other way round. The zombie's saw
    # goes first.
    L.ground()
    L.stone(-0.7, 0.35, name="Left Stone")
    L.saw(-0.7, on_top(0.45))
    L.stone(-0.5, 0.35, name="Right Stone")
    L.saw(-0.5, on_top(0.45), bot=True)
    L.star(-0.7, 0.17)
    L.portal((-0.6, -0.05), (0.75, 0.5), offsets=True)
    L.ledge(-0.6, -0.3, 0.4)
    L.wall(0.75, -0.15, 0.04, 0.9, name="Divider")
    L.star(0.85, 0.2)
    L.star(0.85, -0.05)
    L.plank((0.72, -0.25), (0.25, -0.58))
    L.zombie(-0.32)
    L.cage(0.95)
    L.tap("Right Stone", 1.3)
    L.tap("Left Stone", 2.0)


@level(33)
def lift(L):
    # The switch raises the platform and the saw on it into the portal; it
    # comes out over the cage, where a star slides across its fall.
    L.ground()
    L.stone(-1.0, 0.35, name="Stone")
    L.saw(-1.0, on_top(0.45))
    L.star(-1.0, 0.12)
    L.ledge(-1.0, -0.3, 0.4)
    switch_box(L, -1.0, -0.1, "sw", ["lift"])
    marker(L, 0.0, 0.12, "liftTo")
    L.platform(0.0, -0.3, "lift", move_to="liftTo", speed=1.0)
    L.saw(0.0, on_top(-0.26))
    L.portal((0.0, 0.34), (0.98, 0.45))
    L.wall(0.5, 0.0, 0.2, 1.2)
    L.sliding_star(0.98, 0.12, 0.65, 1.35)
    L.star(0.98, -0.12)
    L.cage(0.98)
    L.tap("Stone", 2.85)


@level(29)
def guarded_exit(L):
    # A sun bot keeps watch under the portal's exit and steps aside only
    # briefly; the saw needs a second in the portal, so let it go a second
    # before the way is clear.
    L.ground()
    L.stone(-0.9, 0.45, name="Stone")
    L.saw(-0.9, on_top(0.55))
    L.star(-0.9, 0.25)
    L.portal((-0.9, -0.05), (0.6, 0.45))
    L.ledge(-0.9, -0.3, 0.4)
    L.wall(-0.3, 0.0, 0.2, 1.2)
    L.star(0.6, 0.3)
    L.sunbot(0.6, 0.1, [(0.6, 0.1), (1.2, 0.1), (0.6, 0.1)], delay=0.3, legs=(0.8, 0.35, 0.35))
    L.star(0.6, -0.15)
    L.cage(0.6)
    L.tap("Stone", 2.7)


@level(36)
def blast_gate(L):
    # The blast throws the saw off the ledge, over the pit, into the portal;
    # it flies out on the far side, over the zombie's head and on to the cage.
    # A star slides across the far side: blast when it is on its way.
    L.ground()
    L.ledge(-0.75, 0.2, 0.8)
    L.box("Explosive", -1.05, 0.4, powerExplosion=90)
    L.saw(-0.8, on_top(0.3))
    L.star(-0.45, 0.38)
    L.portal((-0.15, 0.3), (0.3, 0.45), offsets=True)
    for x in (-0.4, -0.2, 0.0):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.wall(0.05, -0.15, 0.1, 0.9)
    L.sliding_star(0.62, 0.25, 0.15, 1.35)
    r = L.plank((0.12, 0.0), (0.85, -0.5))
    L.star_on_plank(r, 0.15)
    L.zombie(1.0)
    L.cage(1.25)
    L.tap("TNT", 3.0)


@level(37)
def domino_gates(L):
    # One tap: each saw leaves through a portal onto a switch, and each switch
    # drops the next saw. A star slides over the cage: start the chain so
    # that the last saw meets it.
    L.ground()
    L.stone(-1.15, 0.45, name="Stone")
    L.saw(-1.15, on_top(0.55))
    L.star(-1.15, 0.25)
    L.portal((-1.15, -0.05), (-0.6, 0.55))
    L.ledge(-1.15, -0.3, 0.4)
    L.ledge(-0.6, -0.35, 0.4)
    switch_box(L, -0.6, -0.15, "sw1", ["trap1"])
    marker(L, -0.15, 0.4, "trap1Turn", angle=-80)
    L.platform(-0.15, 0.4, "trap1", turn_to="trap1Turn", speed=0.5)
    L.saw(-0.05, on_top(0.44), bot=True)
    L.star(-0.05, 0.2)
    L.portal((-0.05, -0.05), (0.45, 0.55))
    L.ledge(-0.05, -0.3, 0.4)
    L.ledge(0.45, -0.35, 0.4)
    switch_box(L, 0.45, -0.15, "sw2", ["trap2"])
    marker(L, 0.9, 0.4, "trap2Turn", angle=-80)
    L.platform(0.9, 0.4, "trap2", turn_to="trap2Turn", speed=0.5)
    L.saw(1.0, on_top(0.44))
    L.sliding_star(1.0, 0.1, 0.7, 1.38)
    L.cage(1.0)
    L.tap("Stone", 2.6)


@level(38)
def two_strobes(L):
    # Two strobing beams out of step cross the shaft: the saw must find the
    # moment both are dark as it passes.
    L.ground()
    L.wall(-0.35, 0.0, 0.2, 1.2)
    L.wall(0.35, 0.0, 0.2, 1.2)
    L.stone(0.0, 0.35, name="Stone")
    L.saw(0.0, on_top(0.45), bot=True)
    L.star(0.0, 0.22)
    L.laser(-0.2, 0.1, mode="Strobe", right=True, strobeTimeOut=0.6)
    L.laser(0.2, -0.2, mode="Strobe", left=True, strobeTimeOut=0.9)
    L.star(0.0, -0.05)
    L.portal((0.0, -0.45), (0.95, 0.45))
    L.star(0.95, 0.15)
    L.wall(0.65, 0.0, 0.2, 1.2)
    L.cage(1.0)
    L.tap("Stone", 3.67)


@level(39)
def relay_run(L):
    # The saw runs the ramps through two portals; the last one lets it out at
    # rest over the cage, where a sun bot stands guard and steps aside only
    # now and then.
    L.ground()
    r1 = L.plank((-1.3, 0.5), (0.3, 0.25))
    L.saw_on_plank(r1, -0.6)
    L.box_on_plank("Stone", r1, -0.35, name="Stone")
    L.star_on_plank(r1, 0.3)
    L.portal((0.45, 0.32), (-1.15, 0.02))
    r2 = L.plank((-1.3, -0.1), (0.3, -0.3))
    L.star_on_plank(r2, 0.0)
    L.portal((0.45, -0.23), (1.0, 0.45), stop=True)
    L.sunbot(1.0, 0.05, [(1.3, 0.05), (1.0, 0.05), (1.0, 0.05)], delay=0.3, legs=(0.35, 0.35, 1.2))
    L.star(1.0, 0.25)
    L.cage(1.0)
    L.tap("Stone", 1.55)


@level(34)
def shield(L):
    # A steady beam closes the shaft. The first saw's switch raises a
    # platform into the beam, and in its shadow the second saw may fall
    # through the shaft into the portal that leads to the cage.
    L.ground()
    L.laser(-1.2, -0.1, right=True)
    L.wall(0.35, 0.0, 0.2, 1.2)
    L.stone(-0.5, 0.5, name="Left Stone")
    L.saw(-0.5, on_top(0.6))
    L.ledge(-0.5, 0.1, 0.4)
    switch_box(L, -0.5, 0.3, "sw", ["shield"])
    marker(L, -0.85, -0.1, "shieldTo", angle=90)
    L.platform(-0.85, GROUND_TOP + 0.21, "shield", angle=90, move_to="shieldTo", speed=2.2, scale=[0.7, 1])
    L.stone(0.05, 0.42, name="Right Stone")
    L.saw(0.05, on_top(0.52), bot=True)
    L.star(0.05, 0.2)
    L.star(0.05, 0.02)
    L.portal((0.05, -0.45), (0.95, 0.45))
    L.wall(0.65, 0.0, 0.2, 1.2)
    L.star(0.95, 0.1)
    L.cage(0.95)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.0)


@level(35)
def bridge_after_gate(L):
    # The portal's second of delay is part of the timing: the saw must reach
    # the gap while the bridge is in.
    L.ground()
    L.stone(-1.0, 0.35, name="Stone")
    L.saw(-1.0, on_top(0.45))
    L.star(-1.0, 0.15)
    L.portal((-1.0, -0.15), (-0.4, 0.48))
    L.ledge(-1.0, -0.4, 0.4)
    r1 = L.plank((-0.5, 0.3), (-0.1, 0.1))
    L.star_on_plank(r1, 0.05)
    marker(L, 0.15, 0.06, "bridgeIn")
    marker(L, 0.15, 0.5, "bridgeOut")
    L.platform(0.15, 0.5, "bridge", waypoints={"waypoints": ["#bridgeIn", "#bridgeOut"], "speed": 0.8,
                                               "delayBetweenWaypoints": 0.6, "loopAtEnd": True})
    L.star(0.15, 0.17)
    L.plank((0.45, 0.07), (1.0, -0.38))
    for x in (-0.05, 0.15, 0.35):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.cage(1.2)
    L.tap("Stone", 2.2)


@level(40)
def guarded_portal(L):
    # A beam lies over the right portal's mouth. The left saw goes through
    # its portal onto the switch that puts the beam out: drop the right saw
    # only once the way is open.
    L.ground()
    L.stone(-1.1, 0.3, name="Left Stone")
    L.saw(-1.1, on_top(0.4))
    L.star(-1.1, 0.05)
    L.portal((-1.1, -0.45), (-0.55, 0.45))
    L.wall(-0.85, -0.1, 0.1, 1.0)
    L.ledge(-0.55, -0.45, 0.4)
    switch_off(L, -0.55, -0.25, "sw", ["guard"])
    L.stone(0.1, 0.4, name="Right Stone")
    L.saw(0.1, on_top(0.5), bot=True)
    L.star(0.1, 0.2)
    L.laser(-0.2, -0.05, right=True, id="guard")
    L.portal((0.1, -0.35), (0.95, 0.45), stop=True)
    L.ledge(0.1, -0.55, 0.4, 0.1)
    L.wall(0.5, 0.0, 0.2, 1.2)
    L.star(0.95, 0.1)
    L.cage(0.95)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.5)


@level(41)
def moving_target(L):
    # A zombie paces under the portal's exit, which lets the saw drop at
    # rest: put the saw in his way, and free the hero only once he has
    # walked into it.
    L.ground()
    L.stone(-1.05, 0.3, name="Left Stone")
    L.saw(-1.05, on_top(0.4))
    L.star(-1.05, 0.05)
    L.portal((-1.05, -0.45), (0.25, 0.45), stop=True)
    L.wall(-0.65, -0.1, 0.2, 1.0)
    L.star(0.25, 0.15)
    L.blocker("BlockZombieMove", -0.45, GROUND_TOP + 0.12)
    L.blocker("BlockZombieMove", 0.7, GROUND_TOP + 0.12)
    L.zombie(-0.35, walk=True, speed=3)
    L.wall(0.8, -0.3, 0.1, 0.6)
    L.stone(1.1, 0.3, name="Right Stone")
    L.saw(1.1, on_top(0.4), bot=True)
    L.star(1.1, 0.05)
    L.cage(1.1)
    L.tap("Left Stone", 2.0)
    L.tap("Right Stone", 5.0)


@level(42)
def four_way(L):
    # The laser's beam goes round: right, down, left, up. The saw crosses the
    # right beam as it falls and the lower one as it rolls back under the box.
    L.ground()
    L.laser(0.0, 0.1, mode="Sequence", top=True, right=True, bottom=True, left=True, sequenceTimeOut=0.4,
            sequenceHideTimeOut=0.1)
    L.wall(0.0, 0.45, 0.2, 0.2, name="Cap")
    L.wall(0.85, 0.0, 0.2, 1.2)
    L.stone(0.5, 0.45, name="Stone")
    L.saw(0.5, on_top(0.55), bot=True)
    L.star(0.5, 0.25)
    L.star(0.5, -0.05)
    r = L.plank((0.75, -0.2), (-0.7, -0.45))
    L.star_on_plank(r, -0.3)
    L.laser(-0.5, 0.45, mode="Strobe", bottom=True, strobeTimeOut=0.8)
    L.cage(-1.1)
    L.tap("Stone", 3.78)


@level(43)
def double_mirror(L):
    # Two mirrored portals in a row: the saw's side flips twice, so it ends
    # where it began. The left saw is for the zombie, who paces behind the
    # divider and must walk into it; the right saw is for the cage, after.
    # A strobing beam crosses the zombie's side under the last exit: the
    # left saw must come out of it while the beam is dark.
    L.ground()
    L.stone(-0.9, 0.35, name="Left Stone")
    L.saw(-0.9, on_top(0.45))
    L.stone(-0.7, 0.35, name="Right Stone")
    L.saw(-0.7, on_top(0.45), bot=True)
    L.portal((-0.8, -0.05), (0.0, 0.45), offsets=True)
    L.ledge(-0.8, -0.3, 0.4)
    L.star(0.1, 0.2)
    L.portal((0.0, -0.05), (0.8, 0.5), offsets=True)
    L.ledge(0.0, -0.3, 0.4)
    L.wall(0.8, -0.15, 0.04, 0.9, name="Divider")
    L.star(0.7, 0.2)
    L.star(0.9, 0.2)
    L.laser(0.38, 0.0, mode="Strobe", right=True, strobeTimeOut=0.6)
    L.blocker("BlockZombieMove", 0.25, GROUND_TOP + 0.12)
    L.blocker("BlockZombieMove", 0.76, GROUND_TOP + 0.12)
    L.zombie(0.35, walk=True, speed=3)
    L.cage(0.98)
    L.tap("Left Stone", 1.7)
    L.tap("Right Stone", 3.6)


@level(44)
def beam_and_shield(L):
    # The first saw must slip past a strobing beam to reach the switch; the
    # switch raises the shield against the steady beam in the second shaft.
    L.ground()
    L.wall(-0.65, 0.05, 0.1, 1.3)
    L.laser(-1.3, 0.15, mode="Strobe", right=True, strobeTimeOut=0.45)
    L.stone(-1.0, 0.5, name="Left Stone")
    L.saw(-1.0, on_top(0.6))
    L.star(-1.0, 0.3)
    L.star(-1.0, 0.0)
    L.ledge(-1.0, -0.5, 0.4)
    switch_box(L, -1.0, -0.3, "sw", ["shield"])
    L.laser(-0.5, -0.15, right=True)
    marker(L, -0.3, -0.15, "shieldTo", angle=90)
    L.platform(-0.3, GROUND_TOP + 0.21, "shield", angle=90, move_to="shieldTo", speed=2.0, scale=[0.7, 1])
    L.wall(0.55, 0.0, 0.2, 1.2)
    L.stone(0.15, 0.42, name="Right Stone")
    L.saw(0.15, on_top(0.52), bot=True)
    L.star(0.15, 0.1)
    L.cage(0.15)
    L.tap("Left Stone", 2.7)
    L.tap("Right Stone", 4.3)


@level(45)
def loop(L):
    # The portal's exit is above its own entry: once the stone under it
    # breaks, the saw falls round and round until the blast throws it out of
    # the loop and down the ramp to the cage. It is in the portal most of
    # each turn: the blast must come while it is falling, not while it is
    # gone.
    L.ground()
    L.stone(-0.75, 0.3, name="Stone")
    L.saw(-0.75, on_top(0.4))
    L.star(-0.75, 0.05)
    L.star(-0.75, -0.25)
    L.portal((-0.75, -0.52), (-0.75, 0.76), stop=True)
    L.ledge(-1.0, 0.15, 0.2)
    L.box("Explosive", -1.0, 0.35, powerExplosion=200)
    r = L.plank((-0.6, -0.33), (0.85, -0.58))
    L.star_on_plank(r, 0.35)
    L.wall(1.35, -0.1, 0.1, 0.8, name="Backstop")
    L.cage(1.05)
    L.tap("Stone", 1.3)
    L.tap("TNT", 2.85)


@level(46)
def corridor(L):
    # Two sun bots rise and fall together across the saw's corridor, and
    # stay down longer than up: let the saw go so that it passes under both
    # while they are up.
    L.ground()
    r = L.plank((-1.35, 0.55), (-0.6, 0.08))
    L.saw_on_plank(r, -0.25)
    L.box_on_plank("Stone", r, 0.0, name="Stone")
    L.star_on_plank(r, 0.25)
    L.ledge(0.1, -0.05, 1.4, 0.1)
    for x in (-0.25, 0.3):
        L.sunbot(x, 0.1, [(x, 0.1), (x, 0.55), (x, 0.55), (x, 0.1)], delay=0.1, legs=(1.9, 0.5, 0.6, 0.5))
    L.star(0.02, 0.08)
    L.star(1.0, -0.08)
    L.wall(1.35, -0.25, 0.1, 0.7)
    L.cage(1.1)
    L.tap("Stone", 2.05)


@level(47)
def gauntlet(L):
    # A strobing beam over the ramp, a portal, and a sun bot under its exit:
    # one moment to let go gets the saw past both.
    L.ground()
    r = L.plank((-1.35, 0.55), (-0.45, 0.1))
    L.saw_on_plank(r, -0.3)
    L.box_on_plank("Stone", r, -0.05, name="Stone")
    L.laser(-0.62, 0.62, mode="Strobe", bottom=True, strobeTimeOut=0.6)
    L.star_on_plank(r, 0.05)
    L.portal((-0.35, 0.12), (0.6, 0.45), stop=True)
    L.wall(-0.05, 0.0, 0.2, 1.2)
    L.star(0.6, 0.28)
    L.sunbot(0.6, 0.1, [(1.2, 0.1), (0.6, 0.1)], speed=0.9, delay=0.5)
    L.star(0.6, -0.15)
    L.cage(0.6)
    L.tap("Stone", 2.15)


@level(48)
def finale(L):
    # Everything at once: the blast sends the first saw through a portal onto
    # the switch, the switch lifts the second saw into the last portal, and
    # the sun bot over the cage, which steps aside only briefly, must be away
    # when it comes out.
    L.ground()
    L.ledge(-1.0, 0.35, 0.6)
    L.box("Explosive", -1.2, 0.55, powerExplosion=90)
    L.saw(-0.95, on_top(0.45))
    L.star(-0.6, 0.42)
    L.portal((-0.5, 0.3), (-0.05, 0.5), stop=True)
    L.star(-0.05, 0.25)
    L.ledge(-0.05, -0.3, 0.4)
    switch_box(L, -0.05, -0.1, "sw", ["lift"])
    marker(L, 0.45, 0.2, "liftTo")
    L.platform(0.45, -0.4, "lift", move_to="liftTo", speed=1.0)
    L.saw(0.45, on_top(-0.36), bot=True)
    L.portal((0.45, 0.47), (1.1, 0.45), stop=True)
    L.wall(0.8, 0.0, 0.1, 1.2)
    L.star(1.1, 0.28)
    L.sunbot(0.95, 0.12, [(0.95, 0.12), (1.3, 0.12), (0.95, 0.12)], delay=0.3, legs=(0.6, 0.4, 0.4))
    L.cage(1.1)
    L.tap("TNT", 2.3)


if __name__ == "__main__":
    run(LEVELS, sys.argv[1:], cls=VoidLevel)
