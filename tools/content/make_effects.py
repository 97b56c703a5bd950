#!/usr/bin/env python3
"""Writes the effect templates (assets/Resources/Prefabs/Effect/*.json) and
the effects pool (assets/Resources/Prefabs/EffectPool.json).
Run from the repository root: python3 tools/content/make_effects.py"""
import json, os

OUT = "assets/Resources/Prefabs/Effect"

def system(sprite, count, life, speed, size, grow_to=0.4, color="#ffffffff", fade="#ffffff00",
           gravity=0.1, shape=None, spin=(0, 0), order=50, duration=0.3, rot=(0, 360)):
    return {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "duration": duration,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
            "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
            "startRotation": list(rot), "angularVelocity": list(spin),
            "gravityModifier": gravity, "simulationSpace": "World",
            "shape": shape or {"type": "Circle", "radius": 0.04},
            "sizeOverLifetime": {"start": 1, "end": grow_to, "ease": "OutQuad"},
            "colorOverLifetime": {"start": color, "end": fade},
            "sprite": "Textures/Particles/" + sprite, "sortingLayerName": "Default", "sortingOrder": order}

def effect(name, systems, timer=0):
    root = {"name": name, "id": "root", "layer": 9, "components": [systems[0]],
            "children": [{"name": f"{name}_{i}", "id": f"p{i}", "components": [s]} for i, s in enumerate(systems[1:], 1)]}
    item = {"type": "EffectPoolItem", "particles": ["#root"] + [f"#p{i}" for i in range(1, len(systems))]}
    if timer:
        item["useCustomTimer"] = timer
    root["components"].append(item)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")

def broken_box(name, chip, extra, tint):
    effect(name, [
        system(chip, 14, (0.45, 0.8), (0.6, 1.5), (0.035, 0.06), grow_to=0.7, gravity=0.35, spin=(-540, 540)),
        system("dust", 8, (0.3, 0.6), (0.1, 0.4), (0.05, 0.09), grow_to=1.8, color=tint, fade=tint[:7] + "00", gravity=0),
        system(extra, 6, (0.5, 0.9), (0.3, 0.9), (0.03, 0.05), grow_to=0.6, gravity=0.15, spin=(-200, 200)),
    ])

def main():
    os.makedirs(OUT, exist_ok=True)
    effect("Effect_Explosion", [
        system("explosion", 10, (0.2, 0.4), (0.2, 0.8), (0.08, 0.14), grow_to=1.8, gravity=0, order=60),
        system("smoke", 10, (0.4, 0.7), (0.2, 0.7), (0.06, 0.1), grow_to=2.2, color="#9a8f85ff", fade="#9a8f8500", gravity=-0.05),
        system("spark", 16, (0.25, 0.5), (1.0, 2.2), (0.02, 0.04), grow_to=0.2, gravity=0.2, order=61),
        system("ring", 1, (0.3, 0.3), (0, 0), (0.12, 0.12), grow_to=4.0, color="#fff1c4ff", fade="#fff1c400", gravity=0),
    ])
    effect("Effect_BoomBot_BlowUpEffect", [
        system("explosion", 16, (0.3, 0.5), (0.3, 1.0), (0.1, 0.18), grow_to=2.0, gravity=0, order=60),
        system("smoke", 14, (0.6, 1.0), (0.2, 0.8), (0.08, 0.13), grow_to=2.4, color="#7d746cff", fade="#7d746c00", gravity=-0.05),
        system("spark", 24, (0.3, 0.6), (1.2, 2.6), (0.02, 0.045), grow_to=0.2, gravity=0.25, order=61),
    ])
    broken_box("Effect_BrokenBox", "wood_splinter", "dust", "#d9c6a5cc")
    broken_box("Effect_ForestBrokenBox", "wood_splinter", "leaf", "#d9c6a5cc")
    broken_box("Effect_VoidBrokenBox", "stone_chip", "portal_swirl", "#b59bd9cc")
    broken_box("Effect_IceBrokenBox", "ice_shard", "snowflake", "#e6f4ffcc")
    effect("Effect_DestroySaw", [
        system("spark", 20, (0.25, 0.5), (0.8, 2.0), (0.02, 0.04), grow_to=0.2, gravity=0.3),
        system("smoke", 8, (0.4, 0.7), (0.1, 0.4), (0.05, 0.08), grow_to=2.0, color="#8c8c8cff", fade="#8c8c8c00", gravity=-0.05),
        system("stone_chip", 8, (0.4, 0.7), (0.5, 1.2), (0.02, 0.035), grow_to=0.8, color="#c9ced6ff", fade="#c9ced600", gravity=0.4, spin=(-600, 600)),
    ])
    effect("Effect_PortalTeleport", [
        system("portal_swirl", 14, (0.4, 0.7), (0.2, 0.7), (0.05, 0.09), grow_to=0.2, gravity=0, spin=(-360, 360), order=55),
        system("ring", 2, (0.35, 0.45), (0, 0), (0.1, 0.12), grow_to=3.5, color="#8ff4ffff", fade="#b36bff00", gravity=0, order=56),
        system("glow", 1, (0.3, 0.3), (0, 0), (0.3, 0.3), grow_to=0.3, color="#c79bffcc", fade="#c79bff00", gravity=0, order=54),
    ])
    effect("Effect_StarGameplay", [
        system("star_sparkle", 12, (0.4, 0.7), (0.3, 0.9), (0.03, 0.06), grow_to=0.1, gravity=0.05, spin=(-180, 180), order=70),
        system("glow", 1, (0.3, 0.3), (0, 0), (0.16, 0.16), grow_to=1.6, color="#fff3a0ee", fade="#fff3a000", gravity=0, order=69),
    ])
    # On the interface: sizes and speeds in reference pixels.
    ui = {"type": "Circle", "radius": 20}
    effect("Effect_Star", [
        system("star_sparkle", 18, (0.4, 0.8), (150, 420), (22, 44), grow_to=0.1, gravity=0, spin=(-180, 180), order=500, shape=ui),
        system("glow", 1, (0.35, 0.35), (0, 0), (160, 160), grow_to=1.8, color="#fff3a0ee", fade="#fff3a000", gravity=0, order=499, shape=ui),
        system("confetti", 10, (0.6, 1.0), (120, 360), (14, 22), grow_to=0.8, color="#ffd54aff", fade="#ff7ab500", gravity=20, spin=(-400, 400), order=501, shape=ui),
    ])
    effect("Effect_ZombieDead", [
        system("goo", 14, (0.4, 0.8), (0.5, 1.3), (0.03, 0.06), grow_to=0.6, gravity=0.4, spin=(-300, 300)),
        system("smoke", 10, (0.5, 0.9), (0.1, 0.4), (0.06, 0.1), grow_to=2.2, color="#9fc48cff", fade="#9fc48c00", gravity=-0.05),
    ])
    pooled = ["Effect_BoomBot_BlowUpEffect", "Effect_BrokenBox", "Effect_DestroySaw", "Effect_Explosion",
              "Effect_ForestBrokenBox", "Effect_IceBrokenBox", "Effect_VoidBrokenBox", "Effect_PortalTeleport",
              "Effect_Star", "Effect_StarGameplay"]
    preload = {"Effect_Explosion": 3, "Effect_ForestBrokenBox": 4, "Effect_VoidBrokenBox": 4, "Effect_IceBrokenBox": 4,
               "Effect_PortalTeleport": 3, "Effect_Star": 3}
    pool = {"name": "Effects Pool", "components": [{"type": "PoolManager", "poolName": "Effects",
            "pools": [{"name": n, "prefab": "Prefabs/Effect/" + n, "preload": preload.get(n, 2)} for n in pooled]}]}
    with open("assets/Resources/Prefabs/EffectPool.json", "w") as f:
        json.dump(pool, f, indent=1)
        f.write("\n")

main()
