#!/usr/bin/env bash
# Cost of the waveform dump: for ISCAS-85 c432 and c7552, or the circuits
# given as arguments, both programs' simulators and cktfunc -O's run 20 000 random vectors
# without and with --vcd. Prints CPU seconds of each run, the ratio, and
# the size of the dump; output lines go to /dev/null.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
benchdir=${BENCH_DIR:-$root/bench/iscas85}
vectors=${VECTORS:-20000}
[ -x /usr/bin/time ] || "$root/tools/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
circuits=("$@")
[ ${#circuits[@]} -gt 0 ] || circuits=(c432 c7552)

# CPU seconds (user + system) of one run.
cpu() {
    /usr/bin/time -f "%U %S" -o "$work/time" "$@" < "$work/in.vec" > /dev/null
    awk '{ printf "%.2f", $1 + $2 }' "$work/time"
}

printf '%-7s %-8s %10s %10s %7s %9s\n' circuit program plain_s vcd_s ratio vcd_MiB
for circuit in "${circuits[@]}"; do
    "$build/bench2ckt" "$benchdir/$circuit.bench" > "$work/$circuit.ckt"
    inputs=$(grep -c '^INPUT' "$benchdir/$circuit.bench")
    python3 "$root/bench/event_vectors.py" "$inputs" "$vectors" random > "$work/in.vec"
    # cktfunc-O: cktfunc -O, the simulator of 64 vectors per pass
    for program in cktfunc cktevent cktfunc-O; do
        options=()
        [ "$program" != cktfunc-O ] || options=(-O)
        (cd "$work" && "$build/${program%-O}" ${options[@]+"${options[@]}"} "$circuit.ckt" 2> "$work/cc.log") ||
            { cat "$work/cc.log" >&2; exit 1; }
        plain=$(cpu "$work/$circuit")
        dumped=$(cpu "$work/$circuit" --vcd "$work/out.vcd")
        size=$(stat -c %s "$work/out.vcd")
        awk -v c="$circuit" -v p="$program" -v a="$plain" -v b="$dumped" -v s="$size" \
            'BEGIN { printf "%-7s %-8s %10.2f %10.2f %7.1f %9.1f\n", c, p, a, b, (a > 0 ? b / a : 0), s / 1048576 }'
        rm -f "$work/out.vcd" "$work/$circuit"
    done
done
