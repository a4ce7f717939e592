#!/usr/bin/env python3
"""Writes seeded input vectors for a simulator: event_vectors.py INPUTS COUNT MODE
MODE "random": every input random per vector; "walk": start from all zeros
and change one random input per vector."""
import random
import sys

USAGE = "usage: %s INPUTS COUNT random|walk" % "ckt-random-vectors"
if sys.argv[1:2] == ["--help"]:
    print(USAGE + "\n" + __doc__.split("\n", 1)[1])
    sys.exit(0)
if sys.argv[1:2] == ["--version"]:
    print("ckt-random-vectors (cktcompiler) 1.0.0")
    sys.exit(0)
try:
    inputs, count, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    if len(sys.argv) != 4 or mode not in ("random", "walk") or inputs < 1 or count < 0:
        raise ValueError
except (IndexError, ValueError):
    print(USAGE, file=sys.stderr)
    sys.exit(2)
rng = random.Random(1)
values = [0] * inputs
lines = []
for _ in range(count):
    if mode == "random":
        values = [rng.getrandbits(1) for _ in range(inputs)]
    else:
        values[rng.randrange(inputs)] ^= 1
    lines.append(" ".join("1" if v else "0" for v in values))
sys.stdout.write("\n".join(lines) + "\n")
