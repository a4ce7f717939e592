"""Words and functional blocks for the differential fuzzer.

`random_word_circuit` makes a random valid description with word signals
(2 to 32 bits) and the functional blocks whose result depends only on the
present inputs (adder, multiplier, comparator, mux, demux, decoder,
encoder) plus
the bit elements (distribute, collect, expand) and word flip-flops;
`evaluate` is the model of what one such gate computes. Every value is kept
cut to its net's width.
"""

WORD_GATES = ("and", "or", "nand", "nor", "xor", "xnor", "not", "buf", "buff")
BLOCKS = ("adder", "multiplier", "comparator", "mux", "demux", "decoder", "encoder",
          "distribute", "collect", "expand")
WIDTHS = (2, 3, 4, 5, 6, 8, 8, 12, 16, 32)


def mask(w):
    return (1 << w) - 1


def pack(bits):
    """A bit list, most significant bit first, as a number."""
    v = 0
    for b in bits:
        v = (v << 1) | (b & 1)
    return v


def spread(v, n):
    """The n low bits of v as a bit list, most significant bit first."""
    return [(v >> (n - 1 - k)) & 1 for k in range(n)]


def operands(ins, widths, extra=0):
    """The two operands of a two-operand block (words or bit lists) and the
    inputs after them (`extra` of them, e.g. a carry input), as numbers."""
    n = len(ins) - extra
    w_first = widths(ins[0])
    w_last = widths(ins[n - 1])
    if w_first == 1 and w_last == 1:
        w = n // 2
        a, b = ins[:w], ins[w:n]
    elif w_first == 1:
        a, b = ins[:n - 1], ins[n - 1:n]
    elif w_last == 1:
        a, b = ins[:1], ins[1:n]
    else:
        a, b = ins[:1], ins[1:2]
    return a, b, ins[n:]


def evaluate(g, values, width):
    """Output values of gate g; values: net -> value, width: net -> bits."""
    ins = [values[n] for n in g.ins]
    out_w = [width(n) for n in g.outs]
    k = g.kind
    if k in WORD_GATES:
        m = mask(out_w[0])
        if k in ("not",):
            return [~ins[0] & m]
        if k in ("buf", "buff"):
            return [ins[0]]
        v = ins[0]
        for x in ins[1:]:
            v = v & x if k in ("and", "nand") else v | x if k in ("or", "nor") else v ^ x
        return [(~v & m) if k in ("nand", "nor", "xnor") else v]
    if k in ("adder", "multiplier", "comparator"):
        carry_in = k == "adder" and "in" in g.attrs
        a, b, rest = operands(g.ins, width, 1 if carry_in else 0)
        bit_list = lambda nets: len(nets) > 1 or width(nets[0]) == 1
        w = len(a) if bit_list(a) else width(a[0])
        x = pack([values[n] for n in a]) if bit_list(a) else values[a[0]]
        y = pack([values[n] for n in b]) if bit_list(b) else values[b[0]]
        if k == "adder":
            total = x + y + (values[rest[0]] & 1 if rest else 0)
            carry_out = "out" in g.attrs
            outs = g.outs[:-1] if carry_out else g.outs
            s = total & mask(w)
            result = [s] if len(outs) == 1 else spread(s, len(outs))
            return result + ([total >> w] if carry_out else [])
        if k == "multiplier":
            p = x * y
            return [p] if len(g.outs) == 1 else spread(p, len(g.outs))
        if w == 32:  # 32-bit operands compare as two's complement numbers
            x, y = (v - (1 << 32) if v >> 31 else v for v in (x, y))
        code = 4 if x < y else 1 if x > y else 2
        return [code] if len(g.outs) == 1 else spread(code, 3)
    if k == "mux":
        if len(g.outs) == 1 and out_w[0] == 1 and width(g.ins[0]) > 1:
            data = values[g.ins[0]]
            d = width(g.ins[0])
            sel = values[g.ins[1]] if len(g.ins) == 2 else pack(ins[1:])
            return [(data >> (d - 1 - sel)) & 1]
        if width(g.ins[-1]) > 1:  # data words, then a select word
            return [ins[ins[-1]]]
        s = 0
        while (1 << s) + s < len(g.ins):
            s += 1
        return [ins[pack(ins[1 << s:])]]  # data, then select bits
    if k == "demux":  # one-bit data, then the select code
        sel = values[g.ins[1]] if len(g.ins) == 2 else pack(ins[1:])
        if len(g.outs) == 1 and out_w[0] > 1:
            return [(ins[0] & 1) << (out_w[0] - 1 - sel)]
        return [ins[0] if i == sel else 0 for i in range(len(g.outs))]
    if k == "decoder":
        v = values[g.ins[0]] if len(g.ins) == 1 and width(g.ins[0]) > 1 else pack(ins)
        if len(g.outs) == 1 and out_w[0] > 1:
            return [1 << (out_w[0] - 1 - v)]
        return [int(i == v) for i in range(len(g.outs))]
    if k == "encoder":
        bits = spread(ins[0], width(g.ins[0])) if len(g.ins) == 1 else ins
        code = next((i + 1 for i, b in enumerate(bits) if b), 0)
        if len(g.outs) == 1:
            return [code & mask(out_w[0])]
        return spread(code, len(g.outs))
    if k == "distribute":
        wi, at, result = width(g.ins[0]), 0, []
        for w in out_w:
            at += w
            result.append((ins[0] >> (wi - at)) & mask(w))
        return result
    if k == "collect":
        v = 0
        for n, x in zip(g.ins, ins):
            v = (v << width(n)) | x
        return [v]
    if k == "expand":
        return [mask(out_w[0]) if ins[0] else 0]
    raise ValueError(f"no model for {k}")


class Builder:
    """Grows a random word circuit: a pool of nets by width, and the gates."""

    def __init__(self, rng, circuit, gate_class):
        self.rng, self.c, self.Gate = rng, circuit, gate_class
        self.pool = {}
        self.net = 0

    def add_net(self, name, w):
        if w > 1:
            self.c.widths[name] = w
        self.pool.setdefault(w, []).append(name)

    def new_net(self, w):
        name = f"n{self.net}"
        self.net += 1
        self.add_net(name, w)
        return name

    def gate(self, kind, ins, outs, attrs=""):
        self.c.gates.append(self.Gate(f"g{len(self.c.gates)}", kind, ins, outs, attrs))
        self.c.order.append(("gate", len(self.c.gates) - 1))

    def source(self, w):
        """A net of width w: one of the pool's, or a new field of a wider
        net, or narrower nets collected into one."""
        rng = self.rng
        have = self.pool.get(w, [])
        if have and rng.random() < 0.8:
            return rng.choice(have)
        if w == 1:  # the first input is one bit wide
            return rng.choice(have)
        wider = [n for v, names in self.pool.items() if v > w for n in names]
        if wider and rng.random() < 0.5:
            src = rng.choice(wider)
            wi = self.c.widths[src]
            first = rng.randint(0, wi - w)
            fields = ([self.new_net(first)] if first else []) + [self.new_net(w)]
            self.gate("distribute", [src], fields)
            return fields[-1]
        if rng.random() < 0.15:
            out = self.new_net(w)
            self.gate("expand", [self.source(1)], [out])
            return out
        parts, left = [], w
        while left:
            fits = [v for v in self.pool if v <= left]
            v = rng.choice(fits)
            parts.append(rng.choice(self.pool[v]))
            left -= v
        out = self.new_net(w)
        self.gate("collect", parts, [out])
        return out

    def operand(self, w, bit_list_ok=True):
        if w > 1 and w <= 8 and bit_list_ok and self.rng.random() < 0.25:
            return [self.source(1) for _ in range(w)]
        return [self.source(w)]

    def result(self, w, bit_list_ok=True):
        if w > 1 and w <= 16 and bit_list_ok and self.rng.random() < 0.25:
            return [self.new_net(1) for _ in range(w)]
        return [self.new_net(w)]

    def width(self):
        widths = [v for v in self.pool if v > 1]
        if widths and self.rng.random() < 0.6:
            return self.rng.choice(widths)
        return self.rng.choice(WIDTHS)

    def random_gate(self):
        rng = self.rng
        kind = rng.choice(WORD_GATES * 2 + BLOCKS[:7] * 2)
        if kind in WORD_GATES:
            w = self.width() if rng.random() < 0.8 else 1
            fanin = 1 if kind in ("not", "buf", "buff") else rng.randint(2, 3)
            self.gate(kind, [self.source(w) for _ in range(fanin)], [self.new_net(w)])
        elif kind == "adder":
            w = self.width() if rng.random() < 0.9 else 1
            carry = [c for c in ("in", "out") if rng.random() < 0.5]
            rng.shuffle(carry)
            a, b = self.operand(w), self.operand(w)
            ins = a + b + ([self.source(1)] if "in" in carry else [])
            outs = self.result(w) + ([self.new_net(1)] if "out" in carry else [])
            attrs = "" if not carry else "carry=" + (carry[0] if len(carry) == 1 else f"({','.join(carry)})")
            self.gate("adder", ins, outs, attrs)
        elif kind == "multiplier":
            w = rng.choice([v for v in list(self.pool) + [2, 3, 4, 8, 16] if 1 < v <= 16])
            a, b = self.operand(w), self.operand(w)
            self.gate("multiplier", a + b, self.result(2 * w, 2 * w <= 16))
        elif kind == "comparator":
            w = self.width()
            a, b = self.operand(w), self.operand(w)
            outs = [self.new_net(3)] if rng.random() < 0.4 else [self.new_net(1) for _ in range(3)]
            self.gate("comparator", a + b, outs)
        elif kind == "mux":
            s = rng.randint(1, 3)
            if rng.random() < 0.3:
                data = [self.source(1 << s)]
                select = [self.source(s)] if rng.random() < 0.5 else [self.source(1) for _ in range(s)]
                self.gate("mux", data + select, [self.new_net(1)])
                return
            w = self.width()
            data = [self.source(w) for _ in range(1 << s)]
            word_select = s > 1 and rng.random() < 0.5
            select = [self.source(s)] if word_select else [self.source(1) for _ in range(s)]
            self.gate("mux", data + select, [self.new_net(w)])
        elif kind == "demux":
            s = rng.randint(1, 5)
            ins = [self.source(1)]
            ins += [self.source(s)] if s > 1 and rng.random() < 0.6 else [self.source(1) for _ in range(s)]
            outs = [self.new_net(1) for _ in range(1 << s)] if s <= 3 and rng.random() < 0.4 else [self.new_net(1 << s)]
            self.gate("demux", ins, outs)
        elif kind == "decoder":
            n = rng.randint(1, 5)
            ins = [self.source(n)] if n > 1 and rng.random() < 0.6 else [self.source(1) for _ in range(n)]
            if n <= 3 and rng.random() < 0.4:
                outs = [self.new_net(1) for _ in range(1 << n)]
            else:
                outs = [self.new_net(1 << n)]
            self.gate("decoder", ins, outs)
        else:  # encoder
            m = rng.randint(1, 4)
            if rng.random() < 0.5:
                ins = [self.source(1 << m)]
            else:
                ins = [self.source(1) for _ in range(1 << m)]
            outs = [self.new_net(m)] if rng.random() < 0.5 else [self.new_net(1) for _ in range(m)]
            self.gate("encoder", ins, outs)


def random_word_circuit(rng, circuit, gate_class, sequential):
    """Fills `circuit` with inputs, word gates, blocks and (when sequential)
    flip-flops; the caller chooses the outputs."""
    b = Builder(rng, circuit, gate_class)
    c = circuit
    c.inputs = [f"i{k}" for k in range(rng.randint(2, 6))]
    for k, name in enumerate(c.inputs):
        b.add_net(name, 1 if k == 0 or rng.random() < 0.3 else rng.choice(WIDTHS))
    flipflops = []
    if sequential:
        for k in range(rng.randint(1, 2)):
            q = f"q{k}"
            flipflops.append((q, rng.choice((1,) + WIDTHS)))
            b.add_net(q, flipflops[-1][1])
    for _ in range(rng.randint(2, 10)):
        b.random_gate()
    for k, (q, w) in enumerate(flipflops):
        outs = [q]
        if rng.random() < 0.3:
            outs.append(f"{q}b")
            b.add_net(f"{q}b", w)
        c.gates.append(gate_class(f"f{k}", "dff", [b.source(w), b.source(1)], outs))
        c.order.append(("gate", len(c.gates) - 1))
