#!/usr/bin/env python3
"""Writes a hierarchical description of N two-input gates (N a multiple of
1000) to standard output.

`blk` holds 100 gates built like gen_flat.py's (each reads the previous
gate's output and one earlier signal chosen by a seeded generator); `grp`
chains ten `blk` calls; the top circuit chains N / 1000 `grp` calls, so the
flattened top circuit has exactly N gates."""
import random
import sys

WIDTH = 10        # ports of blk and grp
BLOCK_GATES = 100
BLOCKS_PER_GROUP = 10


def names(prefix, count=WIDTH):
    return ",".join(f"{prefix}{k}" for k in range(count))


def write_block(out, rng):
    out.write("blk: circuit\n")
    out.write(f" inputs {names('a')}\n")
    first_out = BLOCK_GATES - WIDTH
    out.write(" outputs " + ",".join(f"n{k}" for k in range(first_out, BLOCK_GATES)) + "\n")
    kinds = ("nand", "nor", "and", "or", "xor")
    for k in range(BLOCK_GATES):
        a = f"n{k - 1}" if k > 0 else "a0"
        b = f"a{k % WIDTH}" if k < WIDTH else f"n{rng.randrange(k - 1)}"
        out.write(f" {kinds[k % len(kinds)]} ({a},{b}),n{k}\n")
    out.write(" endcircuit\n")


def write_chain(out, name, callee, count, inputs_prefix):
    """A circuit `name` that chains `count` calls of `callee`."""
    out.write(f"{name}: circuit\n")
    out.write(f" inputs {names(inputs_prefix)}\n")
    out.write(f" outputs {names('y')}\n")
    previous = inputs_prefix
    for k in range(count):
        outputs = "y" if k == count - 1 else f"t{k}_"
        out.write(f"c{k}: {callee} ({names(previous)}),({names(outputs)})\n")
        previous = outputs
    out.write(" endcircuit\n")


def main():
    n = int(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    if n % (BLOCK_GATES * BLOCKS_PER_GROUP):
        sys.exit("gen_hier.py: the gate count must be a multiple of 1000")
    rng = random.Random(seed)
    out = sys.stdout
    write_chain(out, "top", "grp", n // (BLOCK_GATES * BLOCKS_PER_GROUP), "i")
    write_chain(out, "grp", "blk", BLOCKS_PER_GROUP, "a")
    write_block(out, rng)


if __name__ == "__main__":
    main()
