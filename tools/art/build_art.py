"""Writes every SVG of the game's art, the face-mask PNG and the sprite catalog.

Run: python3 tools/art/build_art.py   (from anywhere; needs only Python 3)
Preview: build tools/art/svgview.c against SDL2_image and render sheets.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import svgkit  # noqa: E402

MODULES = ["art_boxes", "art_pieces", "art_chars", "art_world", "art_ui", "art_hints"]

HEADER = """# Sprite catalog

Every sprite of the game, drawn as SVG by tools/art/build_art.py (do not edit the SVGs by hand; change the
generator and run it again). One line per sprite: resource path (the file is
assets/Resources/<path>.svg), size, what it shows.

- World sprites: size in world units; the SVG's width/height are px at 100 px per unit; pivot at the centre.
- UI sprites: size in px of the 1920 x 1080 reference screen.
- Outlines are #2b1d14 unless a world palette says otherwise. Sprites meant for tinting (hair, hair icons,
  swatch, glow, smoke) are white or light grey.
- Zombie folders follow "Textures/Zombies/<Kind>/Walk/Walk_0..3" and ".../Idle/Idle_0..1"; the art faces left.
- Face and hair: the face canvas is 1280 x 960; hair sprites and default faces are drawn on that canvas at 1/10
  (128 x 96 px), so a hair sprite needs 10x the scale of a 1280 x 960 face image to line up with it.
- Suggested particle textures per effect: Effect_BrokenBox / Effect_ForestBrokenBox: wood_splinter, leaf, dust;
  Effect_VoidBrokenBox: stone_chip, portal_swirl, dust; Effect_IceBrokenBox: ice_shard, snowflake;
  Effect_Explosion / Effect_BoomBot_BlowUpEffect: explosion, smoke, spark, ring; Effect_DestroySaw: spark, ring, smoke;
  Effect_PortalTeleport: portal_swirl, glow, star_sparkle; Effect_Star / Effect_StarGameplay: star_sparkle, glow;
  Effect_ZombieDead: goo (tinted), smoke; cage break: wood_splinter or stone_chip, spark; ending: confetti.

"""


def section(path):
    parts = path.split("/")
    return "/".join(parts[:-1]) or parts[0]


def write_catalog():
    lines = [HEADER]
    entries = sorted(svgkit.CATALOG, key=lambda e: (section(e[0]), e[0]))
    entries.append(("FaceRoom/FaceMask.png", "1280 x 960 px PNG",
                    "Same mask as a PNG with alpha (made by tools/art/make_facemask.py); file, not a sprite"))
    current = None
    for respath, size, desc in entries:
        sec = section(respath)
        if respath.startswith("icon/"):
            sec = "Application icon (assets/icon/, not under Resources)"
        if sec != current:
            lines.append("\n## %s\n\n" % sec)
            current = sec
        lines.append("- `%s` | %s | %s\n" % (respath, size, desc))
    out = os.path.join(svgkit.ROOT, "Resources", "Textures", "CATALOG.md")
    with open(out, "w") as f:
        f.write("".join(lines))


def main():
    for name in MODULES:
        __import__(name).make()
    write_catalog()
    if "--no-mask" not in sys.argv:
        __import__("make_facemask").main()
    print("%d sprites" % len(svgkit.CATALOG))


if __name__ == "__main__":
    main()
