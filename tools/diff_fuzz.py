#!/usr/bin/env python3
"""Differential fuzzer: random circuits through every simulator mode.

  tools/diff_fuzz.py [--circuits N] [--seed S] [--minutes M] [--build DIR]
                     [--keep DIR] [--cc CC] [--fault-cc CC] [--quiet]
  tools/diff_fuzz.py --replay DIR

Each round makes a random valid description (one-bit gates of every simple
type, constants, D flip-flops with loops through them, a called circuit
with labelled gates) and random one-bit vectors, builds it with `cktfunc`,
`cktfunc -O`, `cktevent`, `cktevent -O` and `cktfunc -F`, and checks
  - the four simulators print the same output (the -O ones also with
    --threads 3), and that output is the one this script's own model of
    the circuit computes;
  - the four waveform dumps (--vcd) hold the same values;
  - the fault simulator's report (both of its methods, on one thread and
    on several) is the one the model computes: every pin fault, first
    detecting vector or undetected;
  - on circuits without flip-flops, the test generator's (`cktfunc -A`)
    report lists every pin fault, each detected fault is first detected by
    the vector it names (the model runs the written test set), and no fault
    it calls untestable is detected by any input vector (all of them, up to
    10 inputs; else the random vectors).
A share of the rounds (--words) makes a circuit with words of 2 to 32 bits
and functional blocks instead (fuzz_words.py: word gates, adder,
multiplier, comparator, mux, decoder, encoder, distribute, collect,
expand, word flip-flops), which only `cktfunc` simulates: `cktfunc` and
`cktfunc -O` must print what the model computes and dump the same
waveforms, and `-F` and `-A` must refuse it (exit 100, nothing written).
A difference is shrunk (vectors, outputs, gates) to a small description and
kept in the --keep folder (default fuzz-results/diff) as NAME.ckt, NAME.vec,
NAME.txt (what differed) and NAME.json (the circuit and vectors, which
--replay runs again; tests/fuzz-findings holds the ones fixed so far).
Exits 1 when anything differed.
"""
import argparse
import copy
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

import fuzz_words as words

SIMPLE = ("and", "or", "nand", "nor", "xor", "xnor", "not", "buff")


def evaluate(kind, values):
    if kind in ("not",):
        return 1 - values[0]
    if kind == "buff":
        return values[0]
    if kind in ("and", "nand"):
        v = int(all(values))
    elif kind in ("or", "nor"):
        v = int(any(values))
    else:
        v = sum(values) & 1
    return 1 - v if kind in ("nand", "nor", "xnor") else v


class Gate:
    """A gate of the flattened circuit: `label` is its name in reports."""

    def __init__(self, label, kind, ins, outs, attrs=""):
        self.label, self.kind, self.ins, self.outs = label, kind, list(ins), list(outs)
        self.attrs = attrs  # attribute text after the pins, e.g. carry=(in,out)


class Circuit:
    def __init__(self):
        self.inputs, self.outputs, self.constants = [], [], {}
        self.gates = []  # top-level gates and flip-flops, in statement order
        self.cell = None  # (inputs, outputs, gates) of the called circuit
        self.calls = []  # (label, inputs, outputs), placed among the gates by `order`
        self.order = []  # ("gate", index) or ("call", index) in statement order
        self.widths = {}  # nets wider than one bit: name -> width

    def width(self, net):
        return self.widths.get(net, 1)

    def has_words(self):
        """Words or functional blocks: cktfunc's alone."""
        return bool(self.widths) or any(g.kind not in SIMPLE + ("dff",) for g in self.gates)

    def flat_gates(self):
        """Every gate after flattening, with call-local nets renamed."""
        flat = []
        for what, i in self.order:
            if what == "gate":
                flat.append(self.gates[i])
                continue
            label, ins, outs = self.calls[i]
            cell_in, cell_out, cell_gates = self.cell
            rename = dict(zip(cell_in, ins))
            rename.update(zip(cell_out, outs))
            for g in cell_gates:
                net = lambda n: rename.get(n, f"{label}.{n}")
                flat.append(Gate(f"{label}.{g.label}", g.kind, map(net, g.ins), map(net, g.outs)))
        return flat

    def text(self, name):
        lines = [f"{name}: circuit", " inputs " + ", ".join(self.inputs), " outputs " + ", ".join(self.outputs)]
        for value in (0, 1):
            names = [n for n, v in self.constants.items() if v == value]
            if names:
                lines.append((" zero " if value == 0 else " one ") + ", ".join(names))
        used = set(self.inputs) | {n for w, i in self.order if w == "gate" for g in [self.gates[i]]
                                   for n in g.ins + g.outs}
        lines += [f" wire {n}, width={w}" for n, w in self.widths.items() if n in used]
        for what, i in self.order:
            if what == "gate":
                g = self.gates[i]
                outs = g.outs[0] if len(g.outs) == 1 else "(" + ",".join(g.outs) + ")"
                attrs = "," + g.attrs if g.attrs else ""
                lines.append(f"{g.label}: {g.kind} ({','.join(g.ins)}),{outs}{attrs}")
            else:
                label, ins, outs = self.calls[i]
                lines.append(f"{label}: cell ({','.join(ins)}),({','.join(outs)})")
        lines.append(" endcircuit")
        if self.calls:
            cell_in, cell_out, cell_gates = self.cell
            lines += ["cell: circuit", " inputs " + ", ".join(cell_in), " outputs " + ", ".join(cell_out)]
            lines += [f"{g.label}: {g.kind} ({','.join(g.ins)}),{g.outs[0]}" for g in cell_gates]
            lines.append(" endcircuit")
        return "\n".join(lines) + "\n"


def to_json(c, vectors):
    gate = lambda g: [g.label, g.kind, g.ins, g.outs, g.attrs]
    return json.dumps({
        "inputs": c.inputs, "outputs": c.outputs, "constants": c.constants, "widths": c.widths,
        "gates": [gate(g) for g in c.gates], "calls": c.calls, "order": c.order,
        "cell": None if not c.cell else [c.cell[0], c.cell[1], [gate(g) for g in c.cell[2]]],
        "vectors": vectors}, indent=1)


def from_json(text):
    d = json.loads(text)
    c = Circuit()
    c.inputs, c.outputs, c.constants = d["inputs"], d["outputs"], d["constants"]
    c.widths = d.get("widths", {})
    c.gates = [Gate(*g) for g in d["gates"]]
    c.calls = [tuple(call) for call in d["calls"]]
    c.order = [tuple(o) for o in d["order"]]
    if d["cell"]:
        c.cell = (d["cell"][0], d["cell"][1], [Gate(*g) for g in d["cell"][2]])
    return c, d["vectors"]


def random_cell(rng):
    ins = [f"x{k}" for k in range(rng.randint(2, 3))]
    pool, gates = list(ins), []
    for k in range(rng.randint(2, 4)):
        kind = rng.choice(SIMPLE)
        fanin = 1 if kind in ("not", "buff") else rng.randint(2, 3)
        gates.append(Gate(f"k{k}", kind, [rng.choice(pool) for _ in range(fanin)], [f"t{k}"]))
        pool.append(f"t{k}")
    read = {n for g in gates for n in g.ins}
    outs = [g.outs[0] for g in gates if g.outs[0] not in read] or [gates[-1].outs[0]]
    unread_inputs = [n for n in ins if n not in read]
    if unread_inputs:
        gates.append(Gate(f"k{len(gates)}", "and", unread_inputs + [gates[-1].outs[0]], ["tz"]))
        outs = [n for n in outs if n != gates[-2].outs[0]] + ["tz"]
    return ins, outs, gates


def random_circuit(rng, sequential):
    c = Circuit()
    c.inputs = [f"i{k}" for k in range(rng.randint(1, 6))]
    pool = list(c.inputs)
    if rng.random() < 0.3:
        for k in range(rng.randint(1, 2)):
            c.constants[f"k{k}"] = rng.randint(0, 1)
            pool.append(f"k{k}")
    flipflops = []
    if sequential:
        for k in range(rng.randint(1, 3)):
            flipflops.append(f"q{k}")
        pool += flipflops
    if rng.random() < 0.4:
        c.cell = random_cell(rng)
    net = 0
    for _ in range(rng.randint(2, 14)):
        if c.cell and rng.random() < 0.2:
            label = f"u{len(c.calls)}"
            ins = [rng.choice(pool) for _ in c.cell[0]]
            outs = []
            for _ in c.cell[1]:
                outs.append(f"n{net}")
                net += 1
            c.calls.append((label, ins, outs))
            c.order.append(("call", len(c.calls) - 1))
            pool += outs
            continue
        kind = rng.choice(SIMPLE)
        fanin = 1 if kind in ("not", "buff") else rng.randint(2, 4)
        c.gates.append(Gate(f"g{len(c.gates)}", kind, [rng.choice(pool) for _ in range(fanin)], [f"n{net}"]))
        c.order.append(("gate", len(c.gates) - 1))
        pool.append(f"n{net}")
        net += 1
    for k, q in enumerate(flipflops):
        outs = [q] + ([f"{q}b"] if rng.random() < 0.3 else [])
        c.gates.append(Gate(f"f{k}", "dff", [rng.choice(pool), rng.choice(pool)], outs))
        c.order.append(("gate", len(c.gates) - 1))
    finish(c, rng)
    return c


def finish(c, rng):
    """Chooses the outputs so that every net is read or is an output, and
    drops unread constants; an unread input gets a buffer to an output."""
    flat = c.flat_gates()
    read = {n for g in flat for n in g.ins}
    driven = [n for w, i in c.order for n in (c.gates[i].outs if w == "gate" else c.calls[i][2])]
    outputs = [n for n in driven if n not in read]
    for n in driven:
        if n not in outputs and rng.random() < 0.15:
            outputs.append(n)
    for n in c.inputs:
        if n not in read:
            g = Gate(f"g{len(c.gates)}", "buff", [n], [f"{n}o"])
            if c.width(n) > 1:
                c.widths[g.outs[0]] = c.width(n)
            c.gates.append(g)
            c.order.append(("gate", len(c.gates) - 1))
            outputs.append(g.outs[0])
    c.constants = {n: v for n, v in c.constants.items() if n in read}
    c.outputs = outputs or [driven[-1]]


def net_values(c, flat, vector, state, fault):
    """Values of every net for one vector; `state` maps each flip-flop to its
    stored bit. fault: (gate index, pin, value) or None; pin k < inputs is
    an input pin, else an output pin."""
    values = dict(zip(c.inputs, vector))
    values.update(c.constants)

    def pin_in(gi, k, net):
        if fault and fault[0] == gi and fault[1] == k:
            return fault[2]
        return values[net]

    def set_out(gi, k, net, v):
        g = flat[gi]
        if fault and fault[0] == gi and fault[1] == len(g.ins) + k:
            v = fault[2]
        values[net] = v

    for gi, g in enumerate(flat):
        if g.kind == "dff":
            set_out(gi, 0, g.outs[0], state[gi])
            if len(g.outs) > 1:
                set_out(gi, 1, g.outs[1], words.mask(c.width(g.outs[1])) ^ state[gi])
    for gi, g in enumerate(flat):
        if g.kind in SIMPLE and not c.widths:
            set_out(gi, 0, g.outs[0], evaluate(g.kind, [pin_in(gi, k, n) for k, n in enumerate(g.ins)]))
        elif g.kind != "dff":
            for k, (net, v) in enumerate(zip(g.outs, words.evaluate(g, values, c.width))):
                set_out(gi, k, net, v)
    new_state = dict(state)
    for gi, g in enumerate(flat):
        if g.kind == "dff":
            d, clock = pin_in(gi, 0, g.ins[0]), pin_in(gi, 1, g.ins[1])
            new_state[gi] = d if clock else state[gi]
    return values, new_state


def topological(c):
    """The flat gates with every combinational gate after the gates it reads
    (flip-flops first; their outputs are state)."""
    flat = c.flat_gates()
    ready = set(c.inputs) | set(c.constants)
    ready |= {n for g in flat if g.kind == "dff" for n in g.outs}
    ordered = [g for g in flat if g.kind == "dff"]
    rest = [g for g in flat if g.kind != "dff"]
    while rest:
        for g in rest:
            if all(n in ready for n in g.ins):
                ordered.append(g)
                ready |= set(g.outs)
                rest.remove(g)
                break
        else:
            raise ValueError("combinational loop")
    return ordered


def simulate(c, vectors, fault=None, flat=None):
    flat = flat or topological(c)
    state = {gi: 0 for gi, g in enumerate(flat) if g.kind == "dff"}
    rows = []
    for vector in vectors:
        values, state = net_values(c, flat, vector, state, fault)
        rows.append(tuple(values[n] for n in c.outputs))
    return rows


def output_text(c, vectors):
    """The simulators' output: each output in as many hex digits as it needs."""
    digits = [(c.width(n) + 3) // 4 for n in c.outputs]
    return "".join(",".join(f"{v:0{d}x}" for v, d in zip(row, digits)) + "\n" for row in simulate(c, vectors))


def vector_text(vectors):
    return "".join(",".join(f"{v:x}" for v in row) + "\n" for row in vectors)


def fault_report(c, vectors):
    """{(gate label, pin, kind): first detecting vector or None}."""
    flat = topological(c)
    good = simulate(c, vectors, flat=flat)
    return {key: first_detection(c, flat, good, vectors, fault) for key, fault in pin_faults(c, flat).items()}


def pin_faults(c, flat):
    """{(gate label, pin, kind): (gate index, pin slot, value)} in list order."""
    faults = {}
    for gi, g in enumerate(flat):
        pins = [f"i{k + 1}" for k in range(len(g.ins))] + [f"o{k + 1}" for k in range(len(g.outs))]
        for k, pin in enumerate(pins):
            for value in (0, 1):
                faults[(g.label, pin, f"SA{value}")] = (gi, k, value)
    return faults


def first_detection(c, flat, good, vectors, fault):
    rows = simulate(c, vectors, fault, flat)
    return next((t for t, (a, b) in enumerate(zip(rows, good)) if a != b), None)


def parse_fault_report(text):
    report, lines = {}, text.splitlines()
    for line in lines[:-1]:
        w = line.split()
        report[(w[0], w[1], w[2])] = int(w[4]) if w[3] == "detected" else None
    return report


def vcd_values(text):
    """The dump without its $date and $version blocks."""
    out, skip = [], False
    for line in text.splitlines():
        if line.startswith(("$date", "$version")):
            skip = True
        if not skip:
            out.append(line)
        if skip and line.endswith("$end"):
            skip = False
    return "\n".join(out)


class Runner:
    def __init__(self, build, cc, fault_cc):
        self.build, self.cc, self.fault_cc = build, cc, fault_cc

    def run(self, work, c, vectors):
        """Runs every mode; returns a list of differences (text)."""
        ckt = os.path.join(work, "d.ckt")
        vec = os.path.join(work, "d.vec")
        with open(ckt, "w") as f:
            f.write(c.text("d"))
        with open(vec, "w") as f:
            f.write(vector_text(vectors))
        expected = output_text(c, vectors)
        problems, dumps = [], {}
        env = dict(os.environ, CC=self.cc)
        modes = (("cktfunc", ""), ("cktfunc", "-O"), ("cktevent", ""), ("cktevent", "-O"))
        for program, flag in modes[:2] if c.has_words() else modes:
            mode = (program + " " + flag).strip()
            exe = os.path.join(work, "d")
            if os.path.exists(exe):
                os.remove(exe)
            args = [os.path.join(self.build, program)] + ([flag] if flag else []) + ["d.ckt"]
            built = subprocess.run(args, cwd=work, capture_output=True, text=True, env=env)
            if built.returncode != 0:
                problems.append(f"{mode}: exit {built.returncode}: {built.stderr.strip()[:2000]}")
                continue
            dump = os.path.join(work, "d.vcd")
            with open(vec) as stdin:
                ran = subprocess.run([exe, "--vcd", dump], stdin=stdin, capture_output=True, text=True, timeout=60)
            if ran.returncode != 0 or ran.stdout != expected:
                problems.append(f"{mode}: output differs from the model (exit {ran.returncode})\n"
                                f"--- model\n{expected}--- {mode}\n{ran.stdout}{ran.stderr[:2000]}")
            with open(dump) as f:
                dumps[mode] = vcd_values(f.read())
            if flag == "-O":  # worker processes print what one process prints
                with open(vec) as stdin:
                    ran = subprocess.run([exe, "--threads", "3"], stdin=stdin, capture_output=True, text=True,
                                         timeout=60)
                if ran.returncode != 0 or ran.stdout != expected:
                    problems.append(f"{mode} --threads 3: output differs from the model (exit {ran.returncode})\n"
                                    f"--- model\n{expected}--- {mode} --threads 3\n{ran.stdout}{ran.stderr[:2000]}")
        modes = list(dumps)
        for mode in modes[1:]:
            if dumps[mode] != dumps[modes[0]]:
                problems.append(f"waveform dump of {mode} differs from that of {modes[0]}")
        if c.has_words():
            return problems + self.run_refusals(work)
        problems += self.run_faults(work, c, vectors, env)
        if not any(g.kind == "dff" for g in c.flat_gates()):
            problems += self.run_tests(work, c, vectors)
        return problems

    def run_refusals(self, work):
        """-F and -A take one-bit gates only: a circuit with words is refused
        with exit 100 and nothing written."""
        problems = []
        for flag, written in (("-F", "d.c"), ("-A", "d.vec")):
            path = os.path.join(work, written)
            if written == "d.c" and os.path.exists(path):
                os.remove(path)
            keep = open(path).read() if os.path.exists(path) else None
            ran = subprocess.run([os.path.join(self.build, "cktfunc"), flag, "d.ckt"], cwd=work,
                                 capture_output=True, text=True, timeout=120)
            now = open(path).read() if os.path.exists(path) else None
            if ran.returncode != 100 or now != keep or "error" not in ran.stderr:
                problems.append(f"cktfunc {flag}: a circuit with words gave exit {ran.returncode}"
                                f"{', and wrote ' + written if now != keep else ''}: {ran.stderr.strip()[:500]}")
        return problems

    def run_tests(self, work, c, vectors):
        """cktfunc -A's claims, checked with the model."""
        with open(os.path.join(work, "t.ckt"), "w") as f:
            f.write(c.text("t"))
        made = subprocess.run([os.path.join(self.build, "cktfunc"), "-A", "t.ckt"], cwd=work,
                              capture_output=True, text=True, timeout=120)
        if made.returncode != 0:
            return [f"cktfunc -A: exit {made.returncode}: {made.stderr.strip()[:2000]}"]
        claims = {}
        for line in made.stdout.splitlines():
            w = line.split()
            if len(w) >= 4 and w[3] in ("detected", "untestable", "aborted"):
                claims[(w[0], w[1], w[2])] = int(w[4]) if w[3] == "detected" else w[3]
        with open(os.path.join(work, "t.vec")) as f:
            tests = [[int(x, 16) for x in line.split()] for line in f if line.strip() and not line.startswith("*")]
        flat = topological(c)
        faults = pin_faults(c, flat)
        if len(c.inputs) <= 10:
            everything = [[(v >> i) & 1 for i in range(len(c.inputs))] for v in range(1 << len(c.inputs))]
        else:
            everything = vectors
        good_tests = simulate(c, tests, flat=flat)
        good_all = simulate(c, everything, flat=flat)
        wrong = []
        for key in sorted(set(faults) | set(claims)):
            claim = claims.get(key, "missing")
            if key not in faults:
                wrong.append(f"{' '.join(key)}: not a pin fault")
            elif isinstance(claim, int):
                first = first_detection(c, flat, good_tests, tests, faults[key])
                if first != claim:
                    wrong.append(f"{' '.join(key)}: claims vector {claim}, the model detects it at {first}")
            elif claim == "untestable":
                first = first_detection(c, flat, good_all, everything, faults[key])
                if first is not None:
                    wrong.append(f"{' '.join(key)}: claimed untestable, vector {everything[first]} detects it")
            else:
                wrong.append(f"{' '.join(key)}: {claim}")
        if not wrong:
            return []
        return [f"cktfunc -A: report differs from the model at {len(wrong)} faults, e.g. " + "; ".join(wrong[:5])]

    def run_faults(self, work, c, vectors, env):
        exe = os.path.join(work, "d")
        env = dict(env, CC=self.fault_cc)
        built = subprocess.run([os.path.join(self.build, "cktfunc"), "-F", "d.ckt"], cwd=work,
                               capture_output=True, text=True, env=env)
        if built.returncode != 0:
            return [f"cktfunc -F: exit {built.returncode}: {built.stderr.strip()[:2000]}"]
        expected = fault_report(c, vectors)
        problems = []
        other = exe + ".pf"
        compiled = subprocess.run(self.fault_cc.split() + ["-DFS_PARALLEL_FAULTS", "d.c", "-o", other], cwd=work,
                                  capture_output=True, text=True)
        programs = [("cktfunc -F", [exe]), ("cktfunc -F, 3 threads", [exe, "--threads", "3"])]
        if compiled.returncode == 0:
            programs.append(("cktfunc -F, 63 faults per word", [other]))
            programs.append(("cktfunc -F, 63 faults per word, 2 threads", [other, "--threads=2"]))
        else:
            problems.append(f"cktfunc -F with FS_PARALLEL_FAULTS does not compile: {compiled.stderr[:2000]}")
        for mode, command in programs:
            with open(os.path.join(work, "d.vec")) as stdin:
                ran = subprocess.run(command, stdin=stdin, capture_output=True, text=True, timeout=60)
            got = parse_fault_report(ran.stdout) if ran.returncode == 0 and ran.stdout else None
            if got != expected:
                wrong = sorted(k for k in set(expected) | set(got or {})
                               if (got or {}).get(k, "missing") != expected.get(k, "missing"))
                problems.append(f"{mode}: report differs from the model at {len(wrong)} faults, e.g. " +
                                "; ".join(f"{' '.join(k)}: model {expected.get(k, 'missing')}, "
                                          f"simulator {(got or {}).get(k, 'missing')}" for k in wrong[:5]))
        return problems


def signature(problem):
    """What kind of difference a problem is: its mode and what differed."""
    head = problem.split("\n", 1)[0]
    mode, _, rest = head.partition(":")
    for kind in ("output differs", "report differs", "does not compile", "waveform dump", "exit"):
        if kind in head:
            return mode, kind
    return mode, rest.strip()[:40]


def shrink(runner, work, c, vectors, problems):
    """A smaller circuit and vector set that still differ in some mode."""
    budget = [150]  # runs of every mode the shrinking may spend
    target = signature(problems[0])

    def fails(cand, vecs):
        """The candidate still shows the first difference's kind of fault."""
        if budget[0] <= 0:
            return False
        budget[0] -= 1
        try:
            topological(cand)
            return target in {signature(p) for p in runner.run(work, cand, vecs)}
        except (ValueError, KeyError, IndexError):  # a cut that leaves no valid circuit for the model
            return False

    # Fewer vectors: the shortest failing prefix, then drop single vectors.
    lo, hi = 1, len(vectors)
    while lo < hi:
        mid = (lo + hi) // 2
        if fails(c, vectors[:mid]):
            hi = mid
        else:
            lo = mid + 1
    vectors = vectors[:hi]
    k = 0
    while k < len(vectors) - 1:
        cand = vectors[:k] + vectors[k + 1:]
        if fails(c, cand):
            vectors = cand
        else:
            k += 1
    # Fewer outputs, then gates and calls: each replaced by a wire from its
    # first input.
    changed = True
    while changed:
        changed = False
        for n in list(c.outputs):
            if len(c.outputs) == 1:
                break
            cand = prune(c, outputs=[o for o in c.outputs if o != n])
            if cand and fails(cand, vectors):
                c, changed = cand, True
        for entry in list(c.order):
            cand = prune(c, bypass=entry)
            if cand and fails(cand, vectors):
                c, changed = cand, True
                break
    return c, vectors, runner.run(work, c, vectors)


def prune(c, outputs=None, bypass=None):
    """A copy with other outputs, or gate `bypass` removed (its readers read
    its first input), keeping only the logic the outputs need."""
    d = copy.deepcopy(c)
    if outputs is not None:
        d.outputs = list(outputs)
    if bypass is not None:
        what, index = bypass
        ins, outs = (d.gates[index].ins, d.gates[index].outs) if what == "gate" else d.calls[index][1:]
        source = ins[0]
        for other in d.gates:
            other.ins = [source if n in outs else n for n in other.ins]
        d.calls = [(l, [source if n in outs else n for n in c_ins], c_outs) for l, c_ins, c_outs in d.calls]
        d.outputs = [source if n in outs else n for n in d.outputs]
        if any(n in d.inputs or n in d.constants for n in d.outputs):
            return None
        d.order = [entry for entry in d.order if entry != (what, index)]
    d.outputs = list(dict.fromkeys(d.outputs))
    # Keep what the outputs need, through flip-flop inputs too.
    needed, changed = set(d.outputs), True
    while changed:
        changed = False
        for w, i in d.order:
            ins, outs = (d.gates[i].ins, d.gates[i].outs) if w == "gate" else (d.calls[i][1], d.calls[i][2])
            if any(n in needed for n in outs) and not all(n in needed for n in ins):
                needed |= set(ins)
                changed = True
    d.order = [(w, i) for w, i in d.order
               if any(n in needed for n in (d.gates[i].outs if w == "gate" else d.calls[i][2]))]
    if not d.order:
        return None
    # What the pruning left unread stays visible as an output.
    read = {n for w, i in d.order for n in (d.gates[i].ins if w == "gate" else d.calls[i][1])}
    for w, i in d.order:
        for n in d.gates[i].outs if w == "gate" else d.calls[i][2]:
            if n not in read and n not in d.outputs:
                d.outputs.append(n)
    # An input nothing reads any more keeps a buffer to an output, so that
    # the vectors keep their fields.
    read = {n for w, i in d.order for n in (d.gates[i].ins if w == "gate" else d.calls[i][1])}
    for n in d.inputs:
        if n not in read:
            d.gates.append(Gate(f"g{len(d.gates)}", "buff", [n], [f"{n}o"]))
            d.order.append(("gate", len(d.gates) - 1))
            d.outputs.append(f"{n}o")
    d.constants = {n: v for n, v in d.constants.items() if n in read}
    if not any(w == "call" for w, _ in d.order):
        d.calls, d.cell = [], None
    return d


def replay(runner, folder):
    """Runs every kept case of `folder` through every mode again."""
    names = sorted(f for f in os.listdir(folder) if f.endswith(".json"))
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            with open(os.path.join(folder, name)) as f:
                c, vectors = from_json(f.read())
            problems = runner.run(work, c, vectors)
            if problems:
                failed += 1
                print(f"{name}: " + "\n".join(problems))
    print(f"{len(names) - failed} passed, {failed} failed")
    return 1 if failed else 0


def main(argv):
    parser = argparse.ArgumentParser(prog="diff_fuzz.py", description=__doc__.split("\n\n")[0])
    parser.add_argument("--circuits", type=int, default=100, help="how many circuits (default 100)")
    parser.add_argument("--minutes", type=float, default=0, help="stop after this time (0: no limit)")
    parser.add_argument("--seed", type=int, default=1, help="first seed; circuit k uses seed+k")
    parser.add_argument("--build", default=None, help="folder with cktfunc and cktevent (default build/)")
    parser.add_argument("--keep", default="fuzz-results/diff", help="where differences are kept")
    fast_cc = "tcc -w" if shutil.which("tcc") else "cc -w"
    parser.add_argument("--cc", default=fast_cc,
                        help=f"C compiler command for the four simulators (default '{fast_cc}': tcc compiles"
                             " small files about ten times faster than gcc)")
    parser.add_argument("--fault-cc", default="cc -w",
                        help="C compiler command for the fault simulator (default 'cc -w'; it needs GNU built-ins)")
    parser.add_argument("--words", type=float, default=0.3,
                        help="share of circuits with words and functional blocks, for cktfunc alone (default 0.3)")
    parser.add_argument("--quiet", action="store_true", help="print only differences and the summary")
    parser.add_argument("--replay", metavar="DIR", help="run the kept cases (NAME.json) of DIR instead")
    options = parser.parse_args(argv)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(options.build or os.path.join(root, "build"))
    runner = Runner(build, options.cc, options.fault_cc)
    if options.replay:
        return replay(runner, options.replay)
    start, found, done = time.time(), 0, 0
    with tempfile.TemporaryDirectory() as work:
        for k in range(options.circuits):
            if options.minutes and time.time() - start > options.minutes * 60:
                break
            seed = options.seed + k
            rng = random.Random(seed)
            if rng.random() < options.words:
                c = Circuit()
                words.random_word_circuit(rng, c, Gate, sequential=rng.random() < 0.4)
                finish(c, rng)
            else:
                c = random_circuit(rng, sequential=rng.random() < 0.5)
            vectors = [[rng.getrandbits(c.width(n)) for n in c.inputs] for _ in range(rng.randint(1, 40))]
            problems = runner.run(work, c, vectors)
            done += 1
            if problems:
                found += 1
                c, vectors, problems = shrink(runner, work, c, vectors, problems)
                os.makedirs(options.keep, exist_ok=True)
                name = os.path.join(options.keep, f"seed{seed}")
                with open(name + ".ckt", "w") as f:
                    f.write(c.text("d"))
                with open(name + ".vec", "w") as f:
                    f.write(vector_text(vectors))
                with open(name + ".txt", "w") as f:
                    f.write("\n\n".join(problems) + "\n")
                with open(name + ".json", "w") as f:
                    f.write(to_json(c, vectors))
                print(f"seed {seed}: DIFFERENCE, kept as {name}.ckt\n  " + problems[0].splitlines()[0], flush=True)
            elif not options.quiet:
                print(f"seed {seed}: {len(c.flat_gates())} gates, {len(vectors)} vectors: all modes agree",
                      flush=True)
    elapsed = time.time() - start
    print(f"diff_fuzz: {done} circuits in {elapsed:.0f} s ({done / max(elapsed, 1e-9):.2f} per s), "
          f"{found} with differences")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
