"""Writes every SVG of the game's art and the sprite catalog.

Run: python3 tools/art/build_art.py   (from anywhere)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit  # noqa: E402

MODULES = ["art_boxes", "art_pieces", "art_chars", "art_world"]


def main():
    for name in MODULES:
        __import__(name).make()
    print("%d sprites" % len(svgkit.CATALOG))


if __name__ == "__main__":
    main()
