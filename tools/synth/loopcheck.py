#!/usr/bin/env python3
"""Checks that a music loop joins without a click.

Decodes the end and the start of each file with sox and compares the jump
across the join (last sample -> first sample) with the ordinary sample-to-
sample steps near it. A seamless loop has a join step no larger than the
steps around it.

    tools/synth/loopcheck.py assets/Resources/Music/*.ogg
"""
import array
import subprocess
import sys


def decode(path, *trim):
    raw = subprocess.run(["sox", path, "-t", "f32", "-c", "2", "-r", "44100", "-", "trim", *trim],
                         check=True, capture_output=True).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    return samples


def frames(samples):
    return [(samples[i], samples[i + 1]) for i in range(0, len(samples) - 1, 2)]


def main(paths):
    ok = True
    for path in paths:
        length = float(subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True).stdout)
        tail = frames(decode(path, "%.6f" % (length - 0.02)))
        head = frames(decode(path, "0", "0.02"))
        joined = tail + head
        steps = [max(abs(b[0] - a[0]), abs(b[1] - a[1])) for a, b in zip(joined, joined[1:])]
        join = steps[len(tail) - 1]
        around = sorted(steps[:len(tail) - 1] + steps[len(tail):])
        typical = around[len(around) // 2]
        largest = around[-1]
        verdict = "ok" if join <= max(largest, 1e-4) else "CLICK"
        ok = ok and verdict == "ok"
        print("%-45s join step %.5f  median step %.5f  largest step nearby %.5f  first %+.4f last %+.4f  %s"
              % (path.split("/")[-1], join, typical, largest, head[0][0], tail[-1][0], verdict))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
