#!/usr/bin/env python3
"""Writes a seeded sequential .bench netlist to standard output:
gen_seq_bench.py GATES FLIPFLOPS INPUTS [SEED]

Gates read primary inputs, flip-flop outputs and earlier gates (so the
logic between flip-flops is acyclic); each flip-flop reads a random gate,
so loops pass through flip-flops and flip-flops feed each other. The
last gates and every eighth flip-flop are primary outputs. Every gate is
read or is an output."""
import random
import sys


def main():
    gates, flipflops, inputs = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    rng = random.Random(seed)
    # Mostly and/or type gates, few exclusive-ors, as in control logic.
    kinds = ("NAND",) * 3 + ("NOR",) * 3 + ("AND",) * 3 + ("OR",) * 3 + ("XOR", "NOT", "BUFF")
    sources = [f"i{k}" for k in range(inputs)] + [f"q{k}" for k in range(flipflops)]
    lines, read = [], set()
    for k in range(gates):
        kind = kinds[rng.randrange(len(kinds))]
        fanin = 1 if kind in ("NOT", "BUFF") else 2 + rng.randrange(3)
        # Mostly local wiring, as in real netlists: recent gates and sources.
        pool = len(sources) + k
        args = []
        for j in range(fanin):
            if j == 0 and k < len(sources):
                s = k
            elif k > 0 and rng.random() < 0.7:
                s = len(sources) + max(0, k - 1 - rng.randrange(min(k, 50)))
            else:
                s = rng.randrange(pool)
            args.append(sources[s] if s < len(sources) else f"w{s - len(sources)}")
        read.update(args)
        lines.append(f"w{k} = {kind}({', '.join(args)})")
    # Flip-flops read the gates nothing else reads first, so that few
    # gates are left over as outputs (sequential netlists have few).
    unread = [f"w{k}" for k in range(gates) if f"w{k}" not in read]
    rng.shuffle(unread)
    for k in range(flipflops):
        d = unread.pop() if unread else f"w{rng.randrange(gates)}"
        read.add(d)
        lines.append(f"q{k} = DFF({d})")
    outputs = [f"w{k}" for k in range(gates) if f"w{k}" not in read or k >= gates - 16]
    outputs += [f"q{k}" for k in range(0, flipflops, 8)]
    out = sys.stdout
    out.write(f"# {gates} gates, {flipflops} flip-flops, {inputs} inputs, seed {seed}\n")
    out.write("".join(f"INPUT(i{k})\n" for k in range(inputs)))
    out.write("".join(f"OUTPUT({o})\n" for o in outputs))
    out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
