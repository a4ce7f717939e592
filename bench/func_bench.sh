#!/usr/bin/env bash
# Functional back end figures.
#  1. Simulation speed: vectors per second of the cktfunc simulator (and of
#     the cktevent one, where it runs) on ISCAS-85 circuits converted by
#     bench2ckt, with 100 000 seeded random vectors each.
#  2. Compiler speed: wall time and peak memory of cktfunc itself on flat
#     descriptions of 10 000, 100 000 and 1 000 000 gates (description on
#     standard input, so no C compilation), taken from front_bench.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
iscas=${ISCAS_DIR:-$root/bench/iscas85}
vectors=${VECTORS:-100000}
[ -x /usr/bin/time ] || "$root/tools/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeded random vectors, one 0/1 field per primary input.
make_vectors() {
    python3 - "$1" "$2" <<'PY'
import random, sys
inputs, count = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(85)
out = sys.stdout
for _ in range(count):
    out.write(" ".join("1" if rng.getrandbits(1) else "0" for _ in range(inputs)) + "\n")
PY
}

# Seconds for a simulator over the vectors, or "-" when it cannot be built.
sim_seconds() {
    local prog=$1 name=$2 dir="$work/$1"
    mkdir -p "$dir"
    cp "$work/$name.ckt" "$dir/"
    if ! (cd "$dir" && "$build/$prog" "$name.ckt" > /dev/null 2>&1) || [ ! -x "$dir/$name" ]; then
        echo "-"
        return
    fi
    /usr/bin/time -f "%e" -o "$dir/time" "$dir/$name" < "$work/$name.vec" > "$dir/$name.out"
    cat "$dir/time"
}

rate() { awk -v n="$vectors" -v s="$1" 'BEGIN { if (s == "-" || s <= 0) print "-"; else printf "%.0f", n / s }'; }

echo "Simulation speed, $vectors random vectors"
printf '%-7s %7s %14s %14s %7s\n' circuit gates cktfunc_vec/s cktevent_vec/s ratio
if [ -x "$build/bench2ckt" ]; then
    for name in c432 c6288 c7552; do
        "$build/bench2ckt" "$iscas/$name.bench" > "$work/$name.ckt"
        make_vectors "$(grep -c '^INPUT(' "$iscas/$name.bench")" "$vectors" > "$work/$name.vec"
        gates=$(grep -c '=' "$iscas/$name.bench")
        f=$(rate "$(sim_seconds cktfunc "$name")")
        e=$(rate "$(sim_seconds cktevent "$name")")
        ratio=$(awk -v f="$f" -v e="$e" 'BEGIN { if (f == "-" || e == "-" || e == 0) print "-"; else printf "%.1f", f / e }')
        printf '%-7s %7d %14s %14s %7s\n' "$name" "$gates" "$f" "$e" "$ratio"
    done
else
    echo "(skipped: $build/bench2ckt is not built yet)"
fi

echo
echo "cktfunc compile speed on flat descriptions (no C compilation)"
"$root/bench/front_bench.sh" | awk 'NR == 1 || $1 == "cktfunc"'
