#!/usr/bin/env python3
"""Writes a flat description of N two-input gates to standard output.

Gate k reads the previous gate's output and one earlier signal chosen by a
seeded generator, so every signal is used and the network is acyclic."""
import random
import sys


def main():
    n = int(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    inputs = 32
    rng = random.Random(seed)
    out = sys.stdout
    out.write("top: circuit\n")
    out.write(" inputs " + ", ".join(f"i{k}" for k in range(inputs)) + "\n")
    out.write(f" outputs n{n - 1}\n")
    kinds = ("nand", "nor", "and", "or", "xor")
    for k in range(n):
        a = f"n{k - 1}" if k > 0 else "i0"
        b = f"i{k % inputs}" if k < inputs else f"n{rng.randrange(k - 1)}"
        out.write(f" {kinds[k % len(kinds)]} ({a},{b}),n{k}\n")
    out.write(" endcircuit\n")


if __name__ == "__main__":
    main()
