#!/usr/bin/env python3
"""Writes a hierarchical description to standard output.

  gen_hier.py calls N   the top circuit calls a 10-gate circuit N times
  gen_hier.py levels N  the same N copies of the 10-gate circuit reached
                        through four levels: top -> blk (x10) -> sub (x10)
                        -> cell; N must be a multiple of 100
  gen_hier.py depth N   a chain of N nested circuits: each one gate and a
                        call of the next one down, the top calling the
                        outermost (deep hierarchies, long composed names)

Each call reads the previous call's output and one top input, so every
signal is driven and used and the description passes the audit."""
import sys

INPUTS = 32


def cell(out):
    out.write(" circuit cell\n inputs a, b\n outputs y\n")
    kinds = ("nand", "nor", "and", "or", "xor")
    for k in range(1, 11):
        first = "a" if k == 1 else f"t{k - 1}"
        second = "b" if k <= 2 else ("a" if k == 3 else f"t{k - 2}")
        result = "y" if k == 10 else f"t{k}"
        out.write(f"g{k}: {kinds[(k - 1) % len(kinds)]} ({first},{second}), {result}\n")
    out.write(" endcircuit\n")


def chain(out, name, callee, count):
    """A circuit of `count` calls of `callee` in a chain."""
    out.write(f" circuit {name}\n inputs p, q\n outputs r\n")
    for k in range(count):
        first = "p" if k == 0 else f"m{k - 1}"
        result = "r" if k == count - 1 else f"m{k}"
        out.write(f"c{k}: {callee} ({first},q), {result}\n")
    out.write(" endcircuit\n")


def top(out, callee, count):
    inputs = min(INPUTS, count)
    out.write(" circuit top\n inputs " + ", ".join(f"i{k}" for k in range(inputs)) + "\n")
    out.write(f" outputs n{count - 1}\n")
    for k in range(count):
        first = "i0" if k == 0 else f"n{k - 1}"
        out.write(f"u{k}: {callee} ({first},i{k % inputs}), n{k}\n")
    out.write(" endcircuit\n")


def nested(out, depth):
    """Circuit d0 is one gate; circuit dK calls dK-1 and adds a gate."""
    out.write(" circuit top\n inputs i0, i1\n outputs y\n")
    out.write(f"u: d{depth - 1} (i0,i1), y\n endcircuit\n")
    out.write(" circuit d0\n inputs a, b\n outputs y\ng: nand (a,b), y\n endcircuit\n")
    for k in range(1, depth):
        out.write(f" circuit d{k}\n inputs a, b\n outputs y\n")
        out.write(f"u: d{k - 1} (a,b), t\ng: nand (t,b), y\n endcircuit\n")


def main():
    mode, n = sys.argv[1], int(sys.argv[2])
    out = sys.stdout
    if mode == "depth":
        nested(out, n)
        return
    if mode == "calls":
        top(out, "cell", n)
    else:
        top(out, "blk", n // 100)
        chain(out, "blk", "sub", 10)
        chain(out, "sub", "cell", 10)
    cell(out)


if __name__ == "__main__":
    main()
