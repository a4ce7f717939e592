#!/usr/bin/env bash
# Speed of the event-driven simulators that cktevent writes, on ISCAS-85
# c432, c6288 and c7552: 100 000 random vectors, and 100 000 vectors in
# which one input changes per vector. Prints vectors per second (the time
# of the simulator run alone, output to /dev/null).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
benchdir=${BENCH_DIR:-$root/../shared/bench/iscas85}
vectors=100000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

printf '%-7s %6s %6s %-8s %10s %14s\n' circuit inputs gates stimulus seconds vectors/s
for circuit in c432 c6288 c7552; do
    "$build/bench2ckt" "$benchdir/$circuit.bench" > "$work/$circuit.ckt"
    (cd "$work" && "$build/cktevent" "$circuit.ckt")
    inputs=$(grep -c '^INPUT' "$benchdir/$circuit.bench")
    gates=$(grep -c '=' "$benchdir/$circuit.bench")
    for mode in random walk; do
        python3 "$root/bench/event_vectors.py" "$inputs" "$vectors" "$mode" > "$work/$mode.vec"
        start=$(now)
        "$work/$circuit" < "$work/$mode.vec" > /dev/null
        end=$(now)
        awk -v c="$circuit" -v i="$inputs" -v g="$gates" -v m="$mode" -v s="$start" -v e="$end" -v n="$vectors" \
            'BEGIN { t = e - s; printf "%-7s %6d %6d %-8s %10.3f %14.0f\n", c, i, g, m, t, (t > 0 ? n / t : 0) }'
    done
done
