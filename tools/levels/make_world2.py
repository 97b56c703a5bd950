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

from level_kit import GROUND_TOP, SAW_R, BOX, CAGE_HALF_H, Level, r3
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

    def ground(self, x0=-2.0, x1=2.0, top=GROUND_TOP):
        w = x1 - x0
        n = max(1, round(w / 1.0))
        kids = [{"name": "Tile", "position": [r3(x0 + (i + 0.5) * w / n - (x0 + x1) / 2), 0],
                 "scale": [r3(w / n / 1.0), 1],
                 "components": [{"type": "SpriteRenderer", "sprite": "Textures/Ground/stone_ground",
                                 "sortingLayerName": "Platforms & Blocks Behind"}]} for i in range(n)]
        return self._add("Ground", {
            "name": self._name("Ground"), "layer": "Gameplay", "position": [r3((x0 + x1) / 2), r3(top - 0.1)],
            "components": [{"type": "BoxCollider2D", "size": [r3(w), 0.2]}], "children": kids})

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

    def stone(self, x, y, name=None, **fields):
        return self.box("Stone", x, y, name=name or self._name("Stone"), **fields)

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

    def laser(self, x, y, mode="On", angle=0, top=False, right=False, bottom=False, left=False, **timing):
        """A laser box with cyan beams; only the named sides shine."""
        with open(os.path.join(PIECES_DIR, "LaserBox.json")) as f:
            node = json.load(f)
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



def on_top(y_surface):
    """Centre height of a saw resting on a surface at y."""
    return r3(y_surface + SAW_R)


# --------------------------------------------------------------------------
@level(25)
def through_the_gate(L):
    # The cage is walled off; the saw drops into a portal and comes out
    # falling over the cage.
    L.ground()
    L.stone(-0.8, 0.55, name="Stone")
    L.saw(-0.8, on_top(0.65))
    L.star(-0.8, 0.32)
    L.portal((-0.8, 0.05), (0.65, 0.6))
    L.ledge(-0.8, -0.2, 0.4)
    L.wall(-0.05, 0.15, 0.2, 1.3)
    L.star(0.65, 0.35)
    L.star(0.65, 0.1)
    L.cage(0.65)
    L.tap("Stone", 1.3)


@level(26)
def relay(L):
    # Three portals in a row: each exit drops the saw into the next entry.
    L.ground()
    L.stone(-1.15, 0.6, name="Stone")
    L.saw(-1.15, on_top(0.7))
    L.star(-1.15, 0.38)
    L.portal((-1.15, 0.1), (-0.4, 0.75))
    L.ledge(-1.15, -0.15, 0.4)
    L.star(-0.4, 0.45)
    L.portal((-0.4, 0.2), (0.35, 0.75))
    L.ledge(-0.4, -0.05, 0.4)
    L.star(0.35, 0.45)
    L.portal((0.35, 0.2), (1.0, 0.5))
    L.ledge(0.35, -0.05, 0.4)
    L.wall(-0.775, 0.0, 0.15, 0.6)
    L.wall(-0.025, 0.05, 0.15, 0.5)
    L.wall(0.7, 0.15, 0.15, 1.5)
    L.cage(1.0)
    L.tap("Stone", 1.3)


@level(27)
def carry_on(L):
    # The saw rolls off the ramp into a portal and, keeping its mirrored
    # offset and its speed, carries on from the exit across the wall.
    L.ground()
    r1 = L.plank((-1.35, 0.75), (-0.55, 0.3))
    L.saw_on_plank(r1, -0.3)
    L.box_on_plank("Stone", r1, -0.05, name="Stone")
    L.star_on_plank(r1, 0.25)
    L.portal((-0.45, 0.3), (0.1, 0.55), offsets=True)
    L.wall(-0.15, 0.15, 0.2, 1.5)
    L.star(0.35, 0.45)
    r2 = L.plank((0.2, 0.25), (0.85, -0.2))
    L.star_on_plank(r2, 0.15)
    for x in (-0.9, -0.7, -0.5):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.cage(1.1)
    L.tap("Stone", 1.3)


@level(28)
def strobe_shaft(L):
    # A strobing beam crosses the shaft: let the saw go so that it falls
    # through the dark, into the portal that leads to the cage.
    L.ground()
    L.wall(-0.35, 0.15, 0.2, 1.5)
    L.wall(0.35, 0.05, 0.2, 1.3)
    L.stone(0.0, 0.45, name="Stone")
    L.saw(0.0, on_top(0.55), bot=True)
    L.star(0.0, 0.3)
    L.laser(-0.2, 0.1, mode="Strobe", right=True, strobeTimeOut=0.5)
    L.star(0.0, -0.05)
    L.portal((0.0, -0.35), (0.95, 0.6))
    L.star(0.95, 0.3)
    L.wall(0.65, 0.15, 0.2, 1.5)
    L.cage(1.0)
    L.tap("Stone", 1.95)


@level(29)
def switch_trap(L):
    # The first saw's portal leads onto the switch; the switch swings the
    # platform under the second saw down, over the cage.
    L.ground()
    L.stone(-1.1, 0.6, name="Stone")
    L.saw(-1.1, on_top(0.7))
    L.star(-1.1, 0.38)
    L.portal((-1.1, 0.1), (-0.35, 0.65))
    L.ledge(-1.1, -0.15, 0.4)
    L.ledge(-0.35, -0.2, 0.4)
    switch_box(L, -0.35, 0.0, "sw", ["trap"])
    L.star(-0.35, 0.35)
    marker(L, 0.65, 0.4, "trapTurn", angle=-80)
    L.platform(0.65, 0.4, "trap", turn_to="trapTurn", speed=0.5)
    L.saw(0.75, on_top(0.44), bot=True)
    L.star(0.75, 0.1)
    L.cage(0.75)
    L.tap("Stone", 1.3)


@level(30)
def sun_patrol(L):
    # A sun bot patrols under the saw: drop it when the bot is away.
    L.ground()
    L.stone(0.0, 0.45, name="Stone")
    L.saw(0.0, on_top(0.55), bot=True)
    L.star(0.0, 0.3)
    L.sunbot(-0.5, 0.05, [(0.5, 0.05), (-0.5, 0.05)], speed=1.2)
    L.star(0.0, 0.05)
    L.star(0.0, -0.15)
    L.cage(0.0)
    L.tap("Stone", 1.3)


@level(31)
def two_beams(L):
    # One laser, two shafts: its beam swings from one to the other. Each saw
    # must fall while its own shaft is dark.
    L.ground()
    L.wall(-0.85, 0.15, 0.2, 1.5)
    L.wall(0.85, 0.15, 0.2, 1.5)
    L.wall(0.0, -0.3, 0.2, 0.6)
    L.laser(0.0, 0.1, mode="Sequence", left=True, right=True, sequenceTimeOut=0.5, sequenceHideTimeOut=0.15)
    L.wall(0.0, 0.55, 0.2, 0.7)
    L.stone(-0.45, 0.6, name="Left Stone")
    L.saw(-0.45, on_top(0.7), bot=True)
    L.stone(0.45, 0.6, name="Right Stone")
    L.saw(0.45, on_top(0.7))
    L.star(-0.45, 0.3)
    L.star(0.45, 0.3)
    L.star(0.45, -0.1)
    L.zombie(-0.45)
    L.cage(0.45)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 1.9)


@level(32)
def bridge_on_call(L):
    # The first saw calls the bridge; only then may the second one fall.
    L.ground()
    L.stone(-1.1, 0.6, name="Left Stone")
    L.saw(-1.1, on_top(0.7))
    L.star(-1.1, 0.35)
    L.ledge(-1.1, -0.2, 0.4)
    switch_box(L, -1.1, 0.0, "sw", ["bridge"])
    marker(L, 0.15, 0.0, "bridgeTo")
    L.platform(-0.5, 0.0, "bridge", angle=-20, move_to="bridgeTo", speed=0.8)
    L.stone(0.1, 0.45, name="Right Stone")
    L.saw(0.1, on_top(0.55), bot=True)
    L.star(0.1, 0.25)
    L.star(0.55, -0.2)
    for x in (-0.1, 0.1, 0.3):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.cage(0.95)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.2)


@level(33)
def mirror(L):
    # The portal mirrors the saw's offset: what falls in on the left comes out
    # on the right of the exit, and the other way round.
    L.ground()
    L.stone(-0.1, 0.45, name="Left Stone")
    L.saw(-0.1, on_top(0.55))
    L.stone(0.1, 0.45, name="Right Stone")
    L.saw(0.1, on_top(0.55), bot=True)
    L.star(-0.1, 0.27)
    L.portal((0.0, 0.05), (0.75, 0.65), offsets=True)
    L.ledge(0.0, -0.2, 0.4)
    L.wall(0.75, -0.1, 0.04, 1.0, name="Divider")
    L.star(0.85, 0.25)
    L.star(0.85, 0.0)
    L.zombie(0.55)
    L.cage(0.95)
    L.tap("Right Stone", 1.3)
    L.tap("Left Stone", 2.0)


@level(34)
def lift(L):
    # The switch raises the platform and the saw on it into the portal.
    L.ground()
    L.stone(-1.0, 0.6, name="Stone")
    L.saw(-1.0, on_top(0.7))
    L.star(-1.0, 0.35)
    L.ledge(-1.0, -0.2, 0.4)
    switch_box(L, -1.0, 0.0, "sw", ["lift"])
    marker(L, 0.0, 0.28, "liftTo")
    L.platform(0.0, -0.3, "lift", move_to="liftTo", speed=1.0)
    L.saw(0.0, on_top(-0.26))
    L.star(0.0, 0.15)
    L.portal((0.0, 0.55), (0.95, 0.55))
    L.wall(0.55, 0.15, 0.2, 1.5)
    L.star(0.95, 0.2)
    L.box("SawBreaker", -0.3, GROUND_TOP + 0.1)
    L.box("SawBreaker", 0.3, GROUND_TOP + 0.1)
    L.cage(0.95)
    L.tap("Stone", 1.3)


@level(35)
def guarded_exit(L):
    # A sun bot keeps watch under the portal's exit; the saw needs a second
    # in the portal, so let it go a second before the way is clear.
    L.ground()
    L.stone(-0.9, 0.45, name="Stone")
    L.saw(-0.9, on_top(0.55))
    L.star(-0.9, 0.25)
    L.portal((-0.9, -0.05), (0.6, 0.6))
    L.ledge(-0.9, -0.3, 0.4)
    L.wall(-0.3, 0.15, 0.2, 1.5)
    L.star(0.6, 0.38)
    L.sunbot(0.6, 0.1, [(1.2, 0.1), (0.6, 0.1)], speed=1.0, delay=0.6)
    L.star(0.6, -0.15)
    L.cage(0.6)
    L.tap("Stone", 2.6)


@level(36)
def blast_gate(L):
    # The blast throws the saw off the ledge, over the pit, into the portal;
    # it flies out on the far side, over the zombie's head and on to the cage.
    L.ground()
    L.ledge(-0.75, 0.2, 0.8)
    L.box("Explosive", -1.05, 0.4, powerExplosion=90)
    L.saw(-0.8, on_top(0.3))
    L.star(-0.45, 0.38)
    L.portal((-0.15, 0.3), (0.3, 0.45), offsets=True)
    for x in (-0.4, -0.2, 0.0):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.wall(0.05, -0.15, 0.1, 0.9)
    L.star(0.44, 0.25)
    r = L.plank((0.12, 0.0), (0.85, -0.5))
    L.star_on_plank(r, 0.15)
    L.zombie(1.0)
    L.cage(1.25)
    L.tap("TNT", 1.3)


@level(37)
def domino_gates(L):
    # One tap: each saw leaves through a portal onto a switch, and each switch
    # drops the next saw.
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
    L.star(1.0, 0.1)
    L.cage(1.0)
    L.tap("Stone", 1.3)


@level(38)
def two_strobes(L):
    # Two strobing beams out of step cross the shaft: the saw must find the
    # moment both are dark as it passes.
    L.ground()
    L.wall(-0.35, 0.15, 0.2, 1.5)
    L.wall(0.35, 0.05, 0.2, 1.3)
    L.stone(0.0, 0.45, name="Stone")
    L.saw(0.0, on_top(0.55), bot=True)
    L.star(0.0, 0.3)
    L.laser(-0.2, 0.15, mode="Strobe", right=True, strobeTimeOut=0.4)
    L.laser(0.2, -0.15, mode="Strobe", left=True, strobeTimeOut=0.3)
    L.star(0.0, 0.0)
    L.portal((0.0, -0.4), (0.95, 0.6))
    L.star(0.95, 0.3)
    L.wall(0.65, 0.15, 0.2, 1.5)
    L.cage(1.0)
    L.tap("Stone", 2.3)


@level(39)
def relay_run(L):
    # The saw runs the ramps through two portals; the last one lets it out at
    # rest over the cage, where a sun bot keeps its rounds.
    L.ground()
    r1 = L.plank((-1.3, 0.6), (0.3, 0.35))
    L.saw_on_plank(r1, -0.6)
    L.box_on_plank("Stone", r1, -0.35, name="Stone")
    L.star_on_plank(r1, 0.3)
    L.portal((0.45, 0.42), (-1.15, 0.12))
    r2 = L.plank((-1.3, 0.0), (0.3, -0.2))
    L.star_on_plank(r2, 0.0)
    L.portal((0.45, -0.13), (1.0, 0.5), stop=True)
    L.sunbot(0.7, 0.05, [(1.25, 0.05), (0.7, 0.05)], speed=1.2, delay=0.4)
    L.star(1.0, 0.28)
    L.cage(1.0)
    L.tap("Stone", 1.3)


@level(40)
def shield(L):
    # A steady beam closes the shaft. The first saw's switch raises a
    # platform into the beam, and in its shadow the second saw may fall.
    L.ground()
    L.laser(-1.2, -0.1, right=True)
    L.wall(0.35, 0.15, 0.2, 1.5)
    L.stone(-0.5, 0.6, name="Left Stone")
    L.saw(-0.5, on_top(0.7))
    L.ledge(-0.5, 0.1, 0.4)
    switch_box(L, -0.5, 0.3, "sw", ["shield"])
    marker(L, -0.85, -0.1, "shieldTo", angle=90)
    L.platform(-0.85, -0.5, "shield", angle=90, move_to="shieldTo", speed=0.8)
    L.stone(0.05, 0.42, name="Right Stone")
    L.saw(0.05, on_top(0.52), bot=True)
    L.star(0.05, 0.2)
    L.star(0.05, 0.02)
    L.star(0.05, -0.18)
    L.cage(0.05)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.0)


@level(41)
def bridge_after_gate(L):
    # The portal's second of delay is part of the timing: the saw must reach
    # the gap while the bridge is in.
    L.ground()
    L.stone(-1.0, 0.45, name="Stone")
    L.saw(-1.0, on_top(0.55))
    L.star(-1.0, 0.25)
    L.portal((-1.0, -0.05), (-0.35, 0.55))
    L.ledge(-1.0, -0.3, 0.4)
    r1 = L.plank((-0.5, 0.35), (-0.1, 0.13))
    L.star(-0.35, 0.42)
    marker(L, 0.15, 0.09, "bridgeIn")
    marker(L, 0.15, 0.6, "bridgeOut")
    L.platform(0.15, 0.6, "bridge", waypoints={"waypoints": ["#bridgeIn", "#bridgeOut"], "speed": 0.8,
                                               "delayBetweenWaypoints": 0.6, "loopAtEnd": True})
    L.star(0.15, 0.2)
    L.plank((0.45, 0.1), (1.0, -0.35))
    for x in (-0.05, 0.15, 0.35):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.cage(1.2)
    L.tap("Stone", 2.2)


@level(42)
def four_way(L):
    # The laser's beam goes round: right, down, left, up. The saw crosses the
    # right beam as it falls and the lower one as it rolls back under the box.
    L.ground()
    L.laser(0.0, 0.1, mode="Sequence", top=True, right=True, bottom=True, left=True, sequenceTimeOut=0.3,
            sequenceHideTimeOut=0.1)
    L.wall(0.85, 0.15, 0.2, 1.5)
    L.stone(0.5, 0.55, name="Stone")
    L.saw(0.5, on_top(0.65), bot=True)
    L.star(0.5, 0.3)
    L.star(0.5, -0.05)
    r = L.plank((0.75, -0.2), (-0.7, -0.45))
    L.star_on_plank(r, -0.3)
    L.cage(-1.1)
    L.tap("Stone", 2.65)


@level(43)
def double_mirror(L):
    # Two mirrored portals in a row: the saw's side flips twice, so it ends
    # where it began. The left saw is for the zombie, the right one for the cage.
    L.ground()
    L.stone(-0.9, 0.45, name="Left Stone")
    L.saw(-0.9, on_top(0.55))
    L.stone(-0.7, 0.45, name="Right Stone")
    L.saw(-0.7, on_top(0.55), bot=True)
    L.portal((-0.8, 0.05), (0.0, 0.56), offsets=True)
    L.ledge(-0.8, -0.2, 0.4)
    L.star(0.1, 0.3)
    L.portal((0.0, 0.05), (0.8, 0.65), offsets=True)
    L.ledge(0.0, -0.2, 0.4)
    L.wall(0.8, -0.1, 0.04, 1.0, name="Divider")
    L.star(0.7, 0.25)
    L.star(0.9, 0.25)
    L.zombie(0.62)
    L.cage(0.98)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 2.0)


@level(44)
def beam_and_shield(L):
    # The first saw must slip past a strobing beam to reach the switch; the
    # switch raises the shield against the steady beam in the second shaft.
    L.ground()
    L.wall(-0.65, 0.05, 0.1, 1.3)
    L.laser(-1.3, 0.15, mode="Strobe", right=True, strobeTimeOut=0.35)
    L.stone(-1.0, 0.5, name="Left Stone")
    L.saw(-1.0, on_top(0.6))
    L.star(-1.0, 0.3)
    L.star(-1.0, 0.0)
    L.ledge(-1.0, -0.5, 0.4)
    switch_box(L, -1.0, -0.3, "sw", ["shield"])
    L.laser(-0.5, -0.15, right=True)
    marker(L, -0.3, -0.15, "shieldTo", angle=90)
    L.platform(-0.3, -0.5, "shield", angle=90, move_to="shieldTo", speed=0.8)
    L.wall(0.55, 0.15, 0.2, 1.5)
    L.stone(0.15, 0.42, name="Right Stone")
    L.saw(0.15, on_top(0.52), bot=True)
    L.star(0.15, 0.1)
    L.cage(0.15)
    L.tap("Left Stone", 1.3)
    L.tap("Right Stone", 3.5)


@level(45)
def loop(L):
    # The portal's exit is above its own entry: the saw falls round and round
    # until the blast, timed as it passes, throws it out of the loop.
    L.ground()
    L.stone(-0.4, 0.62, name="Stone")
    L.saw(-0.4, on_top(0.72))
    L.portal((-0.4, -0.35), (-0.4, 0.45), stop=True)
    L.ledge(-0.4, -0.55, 0.4, 0.1)
    L.star(-0.4, 0.22)
    L.ledge(-0.63, -0.05, 0.2)
    L.box("Explosive", -0.63, 0.15, powerExplosion=250)
    L.wall(-0.05, -0.35, 0.1, 0.5)
    L.star(0.15, 0.0)
    r = L.plank((0.0, -0.1), (0.7, -0.45))
    L.star_on_plank(r, 0.2)
    L.cage(1.0)
    L.tap("Stone", 1.3)
    L.tap("TNT", 2.84)


@level(46)
def corridor(L):
    # Two sun bots rise and fall together across the saw's corridor; let the
    # saw go so that it passes under both while they are up.
    L.ground()
    r = L.plank((-1.35, 0.55), (-0.6, 0.08))
    L.saw_on_plank(r, -0.25)
    L.box_on_plank("Stone", r, 0.0, name="Stone")
    L.star_on_plank(r, 0.25)
    L.ledge(0.1, -0.05, 1.4, 0.1)
    for x in (-0.25, 0.3):
        L.sunbot(x, 0.1, [(x, 0.55), (x, 0.55), (x, 0.1)], delay=0.1, legs=(0.5, 1.2, 0.5))
    L.star(0.02, 0.08)
    L.star(1.0, -0.08)
    L.wall(1.35, -0.25, 0.1, 0.7)
    L.cage(1.1)
    L.tap("Stone", 2.6)


@level(47)
def gauntlet(L):
    # A strobing beam over the ramp, a portal, and a sun bot under its exit:
    # one moment to let go gets the saw past both.
    L.ground()
    r = L.plank((-1.35, 0.55), (-0.45, 0.1))
    L.saw_on_plank(r, -0.3)
    L.box_on_plank("Stone", r, -0.05, name="Stone")
    L.laser(-0.62, 0.75, mode="Strobe", bottom=True, strobeTimeOut=0.6)
    L.star_on_plank(r, 0.05)
    L.portal((-0.35, 0.12), (0.6, 0.6), stop=True)
    L.wall(-0.05, 0.15, 0.2, 1.5)
    L.star(0.6, 0.38)
    L.sunbot(0.6, 0.1, [(1.2, 0.1), (0.6, 0.1)], speed=0.9, delay=0.5)
    L.star(0.6, -0.15)
    L.cage(0.6)
    L.tap("Stone", 2.15)


@level(48)
def finale(L):
    # Everything at once: the blast sends the first saw through a portal onto
    # the switch, the switch lifts the second saw into the last portal, and
    # the sun bot over the cage must be away when it comes out.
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
    L.portal((0.45, 0.47), (1.1, 0.6), stop=True)
    L.wall(0.8, 0.15, 0.1, 1.5)
    L.star(1.1, 0.38)
    L.sunbot(0.95, 0.12, [(1.3, 0.12), (0.95, 0.12)], speed=0.8, delay=0.4)
    L.cage(1.1)
    L.tap("TNT", 1.9)


def main(args):
    wanted = [int(a) for a in args] or sorted(LEVELS)
    for n in wanted:
        L = VoidLevel(n)
        LEVELS[n](L)
        L.write()
        print(f"Level_{n}: {sum(len(v) for v in L.groups.values())} pieces, {len(L.taps)} taps")


if __name__ == "__main__":
    main(sys.argv[1:])
