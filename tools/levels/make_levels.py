#!/usr/bin/env python3
"""Writes the forest world's level templates and their solutions.

    python3 tools/levels/make_levels.py          # every level
    python3 tools/levels/make_levels.py 3 7      # only levels 3 and 7
    python3 tools/levels/make_levels.py --out /tmp/forest   # into another folder

Each level is a function below: its pieces, then the taps that solve it
(box path under the level root and game time from the level's start) and
the stars they earn. Verify with the replay test (see README).
"""
import sys

from level_kit import GROUND_TOP, SAW_R, BOX, Level, on_plank, run

LEVELS = {}


def level(n):
    def wrap(f):
        LEVELS[n] = f
        return f
    return wrap


@level(1)
def first_tap(L):
    # Tutorial: the saw waits on a ramp behind one crate; tap it and the saw
    # rolls down through the stars into the cage.
    L.ground()
    ramp = L.plank((-1.35, 0.35), (-0.15, GROUND_TOP))
    L.saw_on_plank(ramp, -0.45)
    L.box_on_plank("Wood", ramp, -0.2, name="Wood", id="wood")
    L.arrow(-0.845, 0.33, ["wood"])  # the tip just above the crate
    for s in (0.0, 0.2, 0.4):
        L.star_on_plank(ramp, s)
    L.cage(0.55)
    L.tap("Wood", 1.3)
    L.shot_time = 1.65


@level(2)
def trapdoor(L):
    # The saw sits in a shaft on a crate; below the shaft a ramp leads to the cage.
    L.ground()
    L.wall(-0.75, 0.28, 0.2, 0.8)
    L.wall(-0.35, 0.28, 0.2, 0.8)
    L.box("Wood", -0.55, 0.43, name="Wood")
    L.saw(-0.55, 0.43 + BOX / 2 + SAW_R)
    L.star(-0.55, 0.25)
    L.star(-0.55, 0.05)
    ramp = L.plank((-0.9, -0.15), (0.2, GROUND_TOP))
    L.star_on_plank(ramp, 0.25)
    L.cage(0.65)
    L.tap("Wood", 1.3)


@level(3)
def zigzag(L):
    # Two ramps: the crate at the end of the first holds the saw over the second.
    L.ground()
    r1 = L.plank((-1.35, 0.58), (-0.2, 0.23))
    L.saw_on_plank(r1, -0.45)
    L.box_on_plank("Wood", r1, 0.48, name="Wood")
    L.star(-0.12, 0.13)
    r2 = L.plank((-0.55, GROUND_TOP + 0.08), (0.3, 0.05))
    L.star_on_plank(r2, 0.1)
    L.star_on_plank(r2, -0.25)
    L.cage(-1.0)
    L.tap("Wood", 1.3)


@level(4)
def first_blast(L):
    # The saw rests on a flat ledge; only the blast of the TNT beside it can
    # push it over the edge, and a star slides across its fall: blast when
    # the star is on its way in.
    L.ground()
    L.ledge(-0.8, 0.2, 0.8)
    L.saw(-0.55, 0.3 + SAW_R)
    L.box("Explosive", -0.8, 0.4, powerExplosion=90, id="tnt")
    L.arrow(-0.8, 0.64, ["tnt"], text="Tap the TNT!")  # TNT is new: show what to tap
    ramp = L.plank((-0.45, -0.15), (0.6, GROUND_TOP + 0.05))
    L.star(-0.32, 0.2)
    L.star(-0.25, 0.0, isCanMove=True, speedMove=8)
    L.blocker("BlockMoveStar", -0.35, 0.0)
    L.blocker("BlockMoveStar", 0.35, 0.0)
    L.star_on_plank(ramp, 0.2)
    L.cage(1.0)
    L.tap("TNT", 2.1)


STAR5_Y, TAP5 = -0.2, 2.12


@level(5)
def two_doors(L):
    # A shaft closed by two crates: the saw waits on the upper one, the lower
    # one is the floor over the ramp to the cage. Open the floor, then let
    # the saw drop as the sliding star comes under the shaft (the TNT's
    # timing from level 4, with two crates).
    L.ground()
    L.wall(-0.95, 0.3, 0.2, 1.0)
    L.wall(-0.55, 0.3, 0.2, 1.0)
    L.box("Wood", -0.75, 0.6, name="Upper Wood")
    L.saw(-0.75, 0.7 + SAW_R)
    L.box("Wood", -0.75, -0.1, name="Lower Wood")
    L.star(-0.75, 0.35)
    L.star(-0.75, 0.1)
    ramp = L.plank((-1.1, -0.3), (0.2, GROUND_TOP))
    L.star(0.45, STAR5_Y, isCanMove=True, isVerticalMove=True, speedMove=6)
    L.blocker("BlockMoveStar", 0.45, GROUND_TOP - 0.02)
    L.blocker("BlockMoveStar", 0.45, 0.25)
    L.cage(0.75)
    L.tap("Lower Wood", 1.3)
    L.tap("Upper Wood", TAP5)

@level(6)
def first_zombie(L):
    # A zombie stands between the ramp and the cage: the saw takes him on its
    # way, and a star slides across the ramp.
    L.ground()
    ramp = L.plank((-1.32, 0.42), (-0.3, GROUND_TOP))
    L.saw_on_plank(ramp, -0.45, bot=True)
    L.box_on_plank("Wood", ramp, -0.2, name="Wood")
    L.star(-1.0, 0.0, isCanMove=True, speedMove=8)
    L.blocker("BlockMoveStar", -1.3, 0.0)
    L.blocker("BlockMoveStar", -0.3, 0.0)
    L.star_on_plank(ramp, 0.3)
    L.zombie(0.05)
    L.star(0.3, GROUND_TOP + SAW_R)
    L.cage(0.8)
    L.tap("Wood", 2.15)


STAR7_X, TAP7 = 0.6, 2.42


@level(7)
def two_saws(L):
    # One saw for the zombie on the left ledge, one for the cage on the
    # right: the zombie first, and the cage's saw as the star slides under
    # its drop (a hero freed while the zombie lives is lost).
    L.ground()
    L.ledge(-0.9, -0.1, 0.8)
    L.zombie(-0.9, -0.0 + 0.11)
    r1 = L.plank((-0.25, 0.65), (-0.6, 0.2))
    L.saw_on_plank(r1, 0.15)
    L.box_on_plank("Wood", r1, -0.12, name="Left Wood")
    L.star(-0.8, 0.15)
    r2 = L.plank((0.25, 0.65), (0.65, 0.1))
    L.saw_on_plank(r2, -0.15, bot=True)
    L.box_on_plank("Wood", r2, 0.12, name="Right Wood")
    L.star(STAR7_X, -0.1, isCanMove=True, speedMove=6)
    L.blocker("BlockMoveStar", 0.5, -0.1)
    L.blocker("BlockMoveStar", 1.25, -0.1)
    L.star(0.85, -0.3)
    L.cage(0.85)
    L.tap("Left Wood", 1.3)
    L.tap("Right Wood", TAP7)

STAR8_Y, TAP8 = -0.45, 2.4


@level(8)
def cut_through(L):
    # Cardboard gives way to a saw, slowly: it cuts down the shaft, rolls
    # over the zombie and into the cage. Time the drop so that it meets the
    # star sliding up and down past the cage (the cutting takes its time).
    L.ground()
    L.box("Wood", -0.5, 0.6, name="Wood")
    L.saw(-0.5, 0.7 + SAW_R, bot=True)
    L.wall(-0.8, 0.1, 0.2, 0.6)
    L.wall(-0.2, 0.1, 0.2, 0.6)
    L.star(-0.5, 0.45)
    L.box("Cardboard", -0.5, 0.3)
    L.star(-0.5, 0.15)
    L.box("Cardboard", -0.5, 0.0)
    ramp = L.plank((-0.85, -0.2), (0.1, GROUND_TOP))
    L.zombie(0.35)
    L.star(0.72, STAR8_Y, isCanMove=True, isVerticalMove=True, speedMove=6)
    L.blocker("BlockMoveStar", 0.72, GROUND_TOP - 0.02)
    L.blocker("BlockMoveStar", 0.72, 0.25)
    L.cage(1.0)
    L.box("SawBreaker", -1.15, GROUND_TOP + 0.1)
    L.box("SawBreaker", -1.15, GROUND_TOP + 0.3)
    L.tap("Wood", TAP8)
    L.shot_time = 1.75

STAR9_Y, TAP9 = -0.2, 2.72


@level(9)
def not_that_one(L):
    # The crate under the saw is the obvious tap - and drops it on a saw
    # breaker. The TNT beside it sends it the right way, when the star
    # sliding up and down at the foot of the ramp will meet it.
    L.ground()
    L.ledge(-0.3, 0.35, 0.4)
    L.box("Wood", 0.1, 0.35, name="Wood")
    L.saw(0.1, 0.45 + SAW_R)
    L.box("Explosive", -0.2, 0.55, powerExplosion=90)
    L.box("SawBreaker", 0.1, GROUND_TOP + 0.1)
    L.box("SawBreaker", -0.1, GROUND_TOP + 0.1)
    ramp = L.plank((0.3, -0.1), (0.85, -0.5))
    L.star(0.38, 0.42)
    L.star_on_plank(ramp, -0.1)
    L.star(0.93, STAR9_Y, isCanMove=True, isVerticalMove=True, speedMove=6)
    L.blocker("BlockMoveStar", 0.93, GROUND_TOP - 0.02)
    L.blocker("BlockMoveStar", 0.93, 0.25)
    L.cage(1.15)
    L.tap("TNT", TAP9)

STAR10_Y, TAP10 = 0.0, 3.2


@level(10)
def switch_blast(L):
    # Chain reaction: the first saw falls on a switch, the switch sets off the
    # TNT, the blast sends the second saw down to the cage. The fall is the
    # fuse: tap the crate early enough, or the TNT itself, for the second saw
    # to meet the star sliding over the ramp.
    L.ground()
    L.box("Wood", -1.0, 0.55, name="Wood")
    L.saw(-1.0, 0.65 + SAW_R)
    L.star(-1.0, 0.3)
    L.box("Switch", -1.0, -0.1, entitiesToMessage=[{"go": "#tnt", "methodName": "MakeExplosion"}])
    L.ledge(-1.0, -0.3, 0.4)
    L.ledge(0.0, 0.3, 0.6)
    L.box("Explosive", -0.2, 0.5, id="tnt", powerExplosion=90)
    L.saw(0.05, 0.4 + SAW_R, bot=True)
    ramp = L.plank((0.35, -0.1), (0.85, GROUND_TOP + 0.05))
    L.star(0.42, 0.22)
    L.star(0.62, STAR10_Y, isCanMove=True, isVerticalMove=True, speedMove=6)
    L.blocker("BlockMoveStar", 0.62, -0.3)
    L.blocker("BlockMoveStar", 0.62, 0.62)
    L.cage(1.15)
    L.tap("Wood", TAP10)

@level(11)
def spinner(L):
    # A turning paddle bats the falling saw: drop it when the paddle will
    # send it right, to the ramp, not left to the breaker.
    L.ground()
    L.box("Wood", 0.0, 0.44, name="Wood")
    L.saw(0.0, 0.54 + SAW_R)
    L.piece("Blocks", "Box_Rotating", 0.0, 0.1, name="Spinner", extra={"scale": [3, 0.5]},
            comps=[{"type": "BoxController", "rotateSpeed": 3.5}])
    L.star(0.0, 0.29)
    ramp = L.plank((0.3, -0.05), (0.85, GROUND_TOP + 0.05))
    L.star_on_plank(ramp, -0.1)
    L.star_on_plank(ramp, 0.15)
    L.cage(1.15)
    for x in (-0.8, -0.6, -0.4):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.tap("Wood", 3.35)


@level(12)
def patrol(L):
    # A zombie paces a floor of saw breakers: a saw that misses him is lost.
    # Drop the first saw on his head, then send the second to the cage.
    L.ground()
    for i in range(6):
        L.box("SawBreaker", -1.3 + 0.2 * i, -0.1)
    L.blocker("BlockZombieMove", -1.37, 0.1)
    L.blocker("BlockZombieMove", -0.33, 0.1)
    L.zombie(-0.6, 0.0 + 0.11, walk=True, speed=-4)
    L.box("Wood", -0.8, 0.6, name="Left Wood")
    L.saw(-0.8, 0.7 + SAW_R)
    L.star(-0.8, 0.35)
    r = L.plank((0.2, 0.65), (0.75, 0.15))
    L.saw_on_plank(r, -0.2, bot=True)
    L.box_on_plank("Wood", r, 0.05, name="Right Wood")
    L.star_on_plank(r, 0.2)
    L.star(0.9, -0.05)
    L.cage(0.95)
    L.tap("Left Wood", 2.55)
    L.tap("Right Wood", 3.2)  # after the zombie: a hero freed while he lives is lost


@level(13)
def sliding_star(L):
    # One star slides back and forth across the saw's fall: drop it when the
    # star passes below.
    L.ground()
    L.box("Wood", 0.0, 0.45, name="Wood")
    L.saw(0.0, 0.55 + SAW_R)
    L.star(0.0, 0.32)
    L.star(-0.1, 0.15, isCanMove=True, speedMove=8)
    L.blocker("BlockMoveStar", -0.6, 0.15)
    L.blocker("BlockMoveStar", 0.6, 0.15)
    L.star(0.0, -0.1)
    L.cage(0.0)
    L.tap("Wood", 2.5)


@level(14)
def slider_gate(L):
    # A sliding box crosses under the saw; if it is in the way it pushes the
    # saw aside onto the hazard blocks. Drop the saw while the way is clear.
    L.ground()
    L.box("Wood", 0.0, 0.45, name="Wood")
    L.saw(0.0, 0.55 + SAW_R, bot=True)
    L.star(0.0, 0.3)
    for x in (0.35, 0.55):
        L.box("SawBreaker", -x, GROUND_TOP + 0.1)
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.piece("Blocks", "Box_Moving", 0.5, 0.12, name="Slider", extra={"scale": [3, 1]},
            comps=[{"type": "BoxController", "speedMove": 12}])
    L.blocker("BlockMoveBox", -1.0, 0.12)
    L.blocker("BlockMoveBox", 1.0, 0.12)
    L.star(0.0, -0.02)
    L.star(0.0, -0.2)
    L.cage(0.0)
    L.tap("Wood", 2.1)


def switch_box(L, x, y, id, targets):
    """A switch with its robot; a saw's touch sends "RunSwitch" to each target id."""
    msgs = [{"go": f"#{id}/Holder/SwitchBot", "methodName": "RunSwitch"}]
    msgs += [{"go": "#" + t, "methodName": "RunSwitch"} for t in targets]
    L.piece("Blocks", "SwitchBox_SwitchBot", x, y, name=L._name("Switch"),
            comps=[{"type": "BoxController", "entitiesToMessage": msgs}], extra={"id": id})


def platform(L, x, y, id, angle=0, turn_to=None, move_to=None, speed=0.6, then=None, sprite="platform_forest",
             scale=None, waypoints=None):
    """A moving platform; `turn_to` / `move_to` name marker ids, `then` the ids
    it sends "RunSwitch" to when its move ends."""
    mover = {"type": "PlatformMover", "speed": speed, "moveToTransform": "#" + (move_to or id)}
    if turn_to:
        mover["rotateToTransform"] = "#" + turn_to
    if then:
        mover["entitiesToMessage"] = [{"go": "#" + t, "methodName": "RunSwitch"} for t in then]
    comps = [{"type": "SpriteRenderer", "sprite": "Textures/Pieces/" + sprite}, mover]
    if waypoints:
        comps.append(dict({"type": "Waypoints"}, **waypoints))
    extra = {"id": id}
    if scale:
        extra["scale"] = scale
    L.piece("Mechanics", "Platform", x, y, name=L._name("Platform"), angle=angle, comps=comps, extra=extra)


def marker(L, x, y, id, angle=0):
    node = {"name": L._name("Marker"), "id": id, "position": [x, y]}
    if angle:
        node["rotation"] = angle
    L.raw("Mechanics", node)


STAR15_X, TAP15 = 1.1, 2.5


@level(15)
def switch_trapdoor(L):
    # The first saw rolls into the switch; the switch swings the platform
    # under the second saw down like a trapdoor, over the cage. The roll and
    # the swing take their time: start them so that the second saw drops
    # through the star sliding over the cage.
    L.ground()
    r1 = L.plank((-1.35, 0.6), (-0.45, 0.1))
    L.saw_on_plank(r1, -0.35)
    L.box_on_plank("Wood", r1, -0.1, name="Wood")
    L.star_on_plank(r1, 0.2)
    L.ledge(-0.25, -0.1, 0.6)
    switch_box(L, -0.05, 0.1, "sw", ["trap"])
    marker(L, 0.75, 0.3, "trapTurn", angle=-80)
    platform(L, 0.75, 0.3, "trap", turn_to="trapTurn", speed=0.5)
    L.saw(0.85, 0.34 + SAW_R, bot=True)
    L.star(STAR15_X, 0.08, isCanMove=True, speedMove=6)
    L.blocker("BlockMoveStar", 0.45, 0.08)
    L.blocker("BlockMoveStar", 1.3, 0.08)
    L.star(0.85, -0.12)
    L.cage(0.85)
    L.tap("Wood", TAP15)


@level(16)
def demolition(L):
    # Two zombies and a cage. The blast sends one saw down the ramp through
    # the cardboard, over the first zombie and into the cage; the second
    # zombie waits under the crate on the right, under a sliding star.
    L.ground()
    L.ledge(-1.05, 0.35, 0.6)
    L.box("Explosive", -1.25, 0.55, powerExplosion=90)
    L.saw(-0.95, 0.45 + SAW_R, bot=True)
    ramp = L.plank((-0.75, 0.15), (-0.1, GROUND_TOP))
    L.star_on_plank(ramp, -0.2)
    L.box("Cardboard", -0.35, -0.2, angle=-48)
    L.star_on_plank(ramp, 0.3)
    L.zombie(0.1)
    L.cage(0.55)
    L.ledge(1.1, -0.2, 0.6)
    L.zombie(1.1, -0.1 + 0.11)
    L.box("Wood", 1.1, 0.4, name="Wood")
    L.saw(1.1, 0.5 + SAW_R)
    L.star(1.3, 0.2, isCanMove=True, speedMove=5)
    L.blocker("BlockMoveStar", 0.8, 0.2)
    L.blocker("BlockMoveStar", 1.4, 0.2)
    L.tap("TNT", 1.3)
    L.tap("Wood", 2.2)
    L.shot_time = 2.6


@level(17)
def bridge(L):
    # A platform glides in and out of the gap between two ramps, over a pit
    # of saw breakers. Let the saw go so that it meets the bridge.
    L.ground()
    r1 = L.plank((-1.35, 0.55), (-0.5, 0.15))
    L.saw_on_plank(r1, -0.25)
    L.box_on_plank("Wood", r1, 0.0, name="Wood")
    L.star_on_plank(r1, 0.3)
    marker(L, -0.15, 0.11, "bridgeIn")
    marker(L, -0.15, 0.65, "bridgeOut")
    platform(L, -0.15, 0.65, "bridge", waypoints={"waypoints": ["#bridgeIn", "#bridgeOut"], "speed": 0.84,
                                                   "delayBetweenWaypoints": 0.8, "loopAtEnd": True})
    L.star(-0.15, 0.2)
    r2 = L.plank((0.2, 0.12), (0.8, -0.35))
    L.star_on_plank(r2, 0.0)
    for x in (-0.45, -0.25, -0.05, 0.15):
        L.box("SawBreaker", x, GROUND_TOP + 0.1)
    L.cage(1.1)
    L.tap("Wood", 3.72)


@level(18)
def first_portal(L):
    # The cage is walled in; the only way in is through the portal. A star
    # slides across the saw's drop to it.
    L.ground()
    L.box("Wood", -0.5, 0.55, name="Wood")
    L.saw(-0.5, 0.65 + SAW_R)
    L.star(-0.6, 0.33, isCanMove=True, speedMove=8)
    L.blocker("BlockMoveStar", -1.1, 0.33)
    L.blocker("BlockMoveStar", -0.3, 0.33)
    L.piece("Mechanics", "Portal", -0.5, 0.05)
    L.ledge(-0.5, -0.2, 0.4)
    L.star(-0.5, 0.18)
    L.wall(-0.15, -0.05, 0.2, 1.1)
    L.wall(0.55, 0.05, 0.2, 1.3)
    L.wall(0.2, 0.4, 0.5, 0.1)
    L.star(0.1, -0.15)
    L.cage(0.2)
    L.box("SawBreaker", -1.0, GROUND_TOP + 0.1)
    L.tap("Wood", 3.3)


@level(19)
def domino_platforms(L):
    # One tap, three saws: each falls on a switch that swings the platform
    # under the next. The first falls through a sliding star.
    dx = 0.08  # clear of the restart button
    L.ground()
    L.box("Wood", -1.15 + dx, 0.55, name="Wood")
    L.saw(-1.15 + dx, 0.65 + SAW_R)
    L.star(-1.35 + dx, 0.33, isCanMove=True, speedMove=5)
    L.blocker("BlockMoveStar", -1.45 + dx, 0.33)
    L.blocker("BlockMoveStar", -0.8 + dx, 0.33)
    L.ledge(-1.15 + dx, -0.2, 0.4)
    switch_box(L, -1.15 + dx, 0.0, "sw1", ["p1"])
    marker(L, -0.65 + dx, 0.55, "p1Turn", angle=-80)
    platform(L, -0.65 + dx, 0.55, "p1", turn_to="p1Turn", speed=0.5)
    L.saw(-0.6 + dx, 0.59 + SAW_R, bot=True)
    L.ledge(-0.5 + dx, -0.2, 0.4)
    switch_box(L, -0.5 + dx, 0.0, "sw2", ["p2"])
    L.star(-0.5 + dx, 0.3)
    marker(L, 0.45 + dx, 0.49, "p2Turn", angle=-80)
    platform(L, 0.45 + dx, 0.49, "p2", turn_to="p2Turn", speed=0.5)
    L.saw(0.5 + dx, 0.53 + SAW_R)  # under the pause button's reach
    L.star(0.6 + dx, 0.15)
    L.cage(0.62 + dx)
    L.tap("Wood", 2.55)


@level(21)
def laser_blink(L):
    # A blinking laser crosses the shaft: drop the saw so it passes in the dark.
    L.ground()
    L.wall(-0.4, 0.1, 0.2, 1.1)
    L.wall(0.4, 0.1, 0.2, 1.1)
    L.box("Wood", 0.0, 0.45, name="Wood")
    L.saw(0.0, 0.55 + SAW_R, bot=True)
    L.star(0.0, 0.32)
    L.piece("Mechanics", "LaserBox", -0.2, 0.1, comps=[
        {"type": "LazerController", "mode": "Strobe", "strobeTimeOut": 0.8, "enableTop": False,
         "enableBottom": False, "enableLeft": False}])
    L.star(0.0, 0.2)
    L.star(0.0, -0.1)
    L.cage(0.0)
    L.tap("Wood", 3.35)


@level(20)
def both_ways(L):
    # One blast, three saws: the two on the sides fly out to the pacing
    # zombies, the one on top drops back on the crate over the cage.
    L.ground()
    L.piece("Blocks", "Box_Wood", 0.0, 0.25, name="Wood", extra={"scale": [2, 1]})
    L.box("Explosive", 0.0, 0.45, powerExplosion=70)
    L.saw(-0.18, 0.35 + SAW_R, bot=True)
    L.saw(0.18, 0.35 + SAW_R, bot=True)
    L.saw(0.0, 0.55 + SAW_R)
    L.star(0.0, 0.02)
    left = L.plank((-0.75, -0.1), (-0.4, 0.1))
    right = L.plank((0.4, 0.1), (0.75, -0.1))
    L.star_on_plank(left, 0.05)
    L.star_on_plank(right, -0.05)
    L.wall(-1.3, -0.3, 0.2, 0.4)  # inside a 4:3 screen
    L.wall(1.3, -0.3, 0.2, 0.4)
    L.blocker("BlockZombieMove", -1.15, GROUND_TOP + 0.12)
    L.blocker("BlockZombieMove", -0.6, GROUND_TOP + 0.12)
    L.blocker("BlockZombieMove", 0.6, GROUND_TOP + 0.12)
    L.blocker("BlockZombieMove", 1.15, GROUND_TOP + 0.12)
    L.zombie(-1.0, walk=True, speed=-3)
    L.zombie(1.0, walk=True, speed=3)
    L.cage(0.0)
    L.tap("TNT", 1.3)
    L.tap("Wood", 5.5)  # once both zombies are down


@level(22)
def sun_bot(L):
    # A sun bot paces across the shaft and burns any saw it meets: drop the
    # saw behind its back. The zombie on the ledge needs a saw of his own.
    L.ground()
    L.box("Wood", 0.0, 0.42, name="Wood")
    L.saw(0.0, 0.52 + SAW_R)
    L.star(0.0, 0.24)
    L.piece("Mechanics", "SunBot", -0.5, 0.05, extra={"id": "sun"})
    L.star(0.0, -0.15)
    L.cage(0.0)
    L.ledge(-1.0, -0.05, 0.6)
    L.zombie(-1.0, 0.05 + 0.11)
    L.box("Wood", -1.0, 0.55, name="Left Wood")
    L.saw(-1.0, 0.65 + SAW_R, bot=True)
    L.star(-1.0, 0.35)
    L.tap("Left Wood", 1.2)
    L.tap("Wood", 3.5)


STAR23_Y, TAP23 = 0.1, 4.82
STAR23_V = 7


@level(23)
def through_the_wall(L):
    # The blast throws the saw into the portal; it comes out past the wall,
    # lands on the ramp behind a crate, and goes on over the zombie: let it
    # go when the star sliding up and down at the foot of the ramp is low.
    L.ground()
    L.ledge(-1.05, 0.25, 0.6)
    L.box("Explosive", -1.25, 0.45, powerExplosion=110)
    L.saw(-0.95, 0.35 + SAW_R, bot=True)
    L.star(-0.72, 0.36)
    L.piece("Mechanics", "Portal", -0.52, 0.03)
    L.wall(-0.2, 0.05, 0.2, 1.3)
    ramp = L.plank((-0.1, -0.1), (0.7, -0.42))
    L.star_on_plank(ramp, -0.12)
    L.box_on_plank("Wood", ramp, 0.12, name="Wood")
    L.star(0.8, STAR23_Y, isCanMove=True, isVerticalMove=True, speedMove=STAR23_V)
    L.blocker("BlockMoveStar", 0.8, GROUND_TOP - 0.02)
    L.blocker("BlockMoveStar", 0.8, 0.2)
    L.zombie(0.98)
    L.cage(1.25)
    L.tap("TNT", 1.3)
    L.tap("Wood", TAP23)


STROBE24, TAP24 = 0.5, 3.47
STAR24_X = 0.85


@level(24)
def finale(L):
    # Everything at once. The blast takes the zombie; the crate lets the
    # first saw roll onto the switch, which swings the trapdoor under the
    # second saw; it drops through the portal past the wall and must come
    # down through the blinking laser into the cage.
    L.ground()
    L.box("Wood", -0.7, 0.5, name="Wood")
    L.saw(-0.7, 0.6 + SAW_R)
    L.star(-0.7, 0.3)
    L.ledge(-0.7, -0.2, 0.4)
    switch_box(L, -0.7, 0.0, "sw", ["trap"])
    marker(L, -0.05, 0.48, "trapTurn", angle=-80)
    platform(L, -0.05, 0.48, "trap", turn_to="trapTurn", speed=0.5)
    L.saw(0.0, 0.52 + SAW_R, bot=True)
    L.star(0.04, 0.32)
    L.piece("Mechanics", "Portal", 0.06, 0.12)
    L.wall(0.36, 0.0, 0.2, 1.1)
    L.star(STAR24_X, 0.05, isCanMove=True, speedMove=6)
    L.blocker("BlockMoveStar", 0.5, 0.05)
    L.blocker("BlockMoveStar", 1.15, 0.05)
    L.piece("Mechanics", "LaserBox", 1.3, -0.08, comps=[
        {"type": "LazerController", "mode": "Strobe", "strobeTimeOut": STROBE24, "enableTop": False,
         "enableBottom": False, "enableRight": False}])
    L.wall(1.3, -0.39, 0.2, 0.42)
    L.cage(0.68)
    L.box("Explosive", -1.25, GROUND_TOP + 0.1, powerExplosion=90)
    L.saw(-1.02, GROUND_TOP + SAW_R, bot=True)
    L.zombie(-0.65)
    L.tap("TNT", 1.2)
    L.tap("Wood", TAP24)
    L.shot_time = 3.6


def main(args):
    run(LEVELS, args)


if __name__ == "__main__":
    main(sys.argv[1:])
