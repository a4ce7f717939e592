#!/usr/bin/env python3
"""Writes seeded input vectors for a simulator: event_vectors.py INPUTS COUNT MODE
MODE "random": every input random per vector; "walk": start from all zeros
and change one random input per vector."""
import random
import sys

inputs, count, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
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
