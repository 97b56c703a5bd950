#!/usr/bin/env python3
"""Checks that a world's generator writes its shipped levels byte for byte.

    python3 tools/levels/check_generator.py tools/levels/make_levels.py 1-24

The generator runs with `--out` into a temporary folder; each level of the
range (its template and its solution) must equal the file in the game's
assets. A level edited by hand, or a generator change not yet run, fails.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

LEVELS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Prefabs",
                          "Levels")


def main(args):
    if len(args) != 2 or "-" not in args[1]:
        raise SystemExit("usage: check_generator.py GENERATOR FIRST-LAST")
    generator, span = args
    first, last = (int(v) for v in span.split("-"))
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, generator, "--out", out], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            raise SystemExit(f"{generator} failed")
        bad = []
        for n in range(first, last + 1):
            for suffix in (".json", ".solution.json"):
                name = f"Level_{n}{suffix}"
                made, shipped = os.path.join(out, name), os.path.join(LEVELS_DIR, name)
                if not os.path.exists(made):
                    bad.append(f"{name}: not written by {os.path.basename(generator)}")
                elif not os.path.exists(shipped):
                    bad.append(f"{name}: not in the assets")
                elif not filecmp.cmp(made, shipped, shallow=False):
                    bad.append(f"{name}: differs from the assets (run {os.path.basename(generator)} {n})")
    for line in bad:
        print(line)
    print(f"{os.path.basename(generator)}: levels {first}-{last}: "
          + (f"{len(bad)} files differ" if bad else "every file as shipped"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
