#!/usr/bin/env python3
"""Writes seeded input vectors for a circuit with N one-bit inputs.

    gen_vectors.py N COUNT SEED random   every input drawn at random per vector
    gen_vectors.py N COUNT SEED low      a random first vector, then one
                                          randomly chosen input flips per vector

One line per vector: N fields 0 or 1 separated by blanks, after one '*'
comment line (the simulators echo it)."""
import random
import sys


def main():
    inputs, count, seed, kind = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    if kind not in ("random", "low"):
        sys.exit("gen_vectors.py: the kind is random or low")
    rng = random.Random(seed)
    out = sys.stdout
    out.write(f"* {count} {kind} vectors, seed {seed}\n")
    vec = [rng.getrandbits(1) for _ in range(inputs)]
    lines = []
    for _ in range(count):
        if kind == "random":
            vec = [rng.getrandbits(1) for _ in range(inputs)]
        else:
            vec[rng.randrange(inputs)] ^= 1
        lines.append(" ".join("1" if v else "0" for v in vec))
        if len(lines) == 4096:
            out.write("\n".join(lines) + "\n")
            lines = []
    if lines:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
