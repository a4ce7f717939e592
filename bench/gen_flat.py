#!/usr/bin/env python3
"""Writes a flat description of N two-input gates to standard output.

  gen_flat.py N [SEED]          the circuit description
  gen_flat.py --bench N [SEED]  the same netlist as an ISCAS .bench file
                                (for tools/bench2v, Icarus and Verilator)
  gen_flat.py --evaluate N [SEED] < VECTORS
                                the output line of every vector line (32
                                fields 0 or 1), computed here gate by gate
                                as an evaluation independent of the
                                simulators (all vectors at once, one bit
                                each in Python integers)

Gate k reads the previous gate's output and one earlier signal chosen by a
seeded generator, so every signal is used and the network is acyclic."""
import random
import sys


INPUTS = 32
KINDS = ("nand", "nor", "and", "or", "xor")


def gates(n, seed):
    """(kind, first input, second input, output) of every gate, in order."""
    rng = random.Random(seed)
    for k in range(n):
        a = f"n{k - 1}" if k > 0 else "i0"
        b = f"i{k % INPUTS}" if k < INPUTS else f"n{rng.randrange(k - 1)}"
        yield KINDS[k % len(KINDS)], a, b, f"n{k}"


def write_description(out, n, seed):
    out.write("top: circuit\n")
    out.write(" inputs " + ", ".join(f"i{k}" for k in range(INPUTS)) + "\n")
    out.write(f" outputs n{n - 1}\n")
    for kind, a, b, y in gates(n, seed):
        out.write(f" {kind} ({a},{b}),{y}\n")
    out.write(" endcircuit\n")


def write_bench(out, n, seed):
    for k in range(INPUTS):
        out.write(f"INPUT(i{k})\n")
    out.write(f"OUTPUT(n{n - 1})\n")
    for kind, a, b, y in gates(n, seed):
        out.write(f"{y} = {kind.upper()}({a}, {b})\n")


def evaluate(out, n, seed):
    rows = [line.split() for line in sys.stdin if line.strip() and not line.startswith("*")]
    count = len(rows)
    mask = (1 << count) - 1
    value = {}
    for k in range(INPUTS):
        value[f"i{k}"] = sum(int(row[k]) << v for v, row in enumerate(rows))
    ops = {
        "nand": lambda a, b: ~(a & b) & mask,
        "nor": lambda a, b: ~(a | b) & mask,
        "and": lambda a, b: a & b,
        "or": lambda a, b: a | b,
        "xor": lambda a, b: a ^ b,
    }
    nets = []  # net k's value; the inputs stay in `value`
    for kind, a, b, _ in gates(n, seed):
        x = nets[-1] if a[0] == "n" else value[a]
        y = nets[int(b[1:])] if b[0] == "n" else value[b]
        nets.append(ops[kind](x, y))
    last = nets[-1]
    out.write("".join(f"{last >> v & 1}\n" for v in range(count)))


def main():
    args = sys.argv[1:]
    mode = args[0] if args[:1] in (["--bench"], ["--evaluate"]) else ""
    if mode:
        args = args[1:]
    n = int(args[0])
    seed = int(args[1]) if len(args) > 1 else 1
    {"--bench": write_bench, "--evaluate": evaluate, "": write_description}[mode](sys.stdout, n, seed)


if __name__ == "__main__":
    main()
