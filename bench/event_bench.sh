#!/usr/bin/env bash
# Speed of the event-driven simulators that cktevent writes, on ISCAS-85
# c432, c6288 and c7552: 100 000 random vectors, and 100 000 vectors in
# which one input changes per vector. Prints the simulator run's wall and
# CPU (user + system) seconds and vectors per CPU second; output goes to
# /dev/null.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
benchdir=${BENCH_DIR:-$root/bench/iscas85}
vectors=100000
[ -x /usr/bin/time ] || "$root/tools/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-7s %6s %6s %-8s %8s %8s %12s\n' circuit inputs gates stimulus wall_s cpu_s vectors/s
for circuit in c432 c6288 c7552; do
    "$build/bench2ckt" "$benchdir/$circuit.bench" > "$work/$circuit.ckt"
    # The old-style C of the simulator makes gcc warn; keep that quiet.
    (cd "$work" && "$build/cktevent" "$circuit.ckt" 2> "$work/cc.log") || { cat "$work/cc.log" >&2; exit 1; }
    inputs=$(grep -c '^INPUT' "$benchdir/$circuit.bench")
    gates=$(grep -c '=' "$benchdir/$circuit.bench")
    for mode in random walk; do
        python3 "$root/bench/event_vectors.py" "$inputs" "$vectors" "$mode" > "$work/$mode.vec"
        /usr/bin/time -f "%e %U %S" -o "$work/time" "$work/$circuit" < "$work/$mode.vec" > /dev/null
        read -r wall user sys < "$work/time"
        awk -v c="$circuit" -v i="$inputs" -v g="$gates" -v m="$mode" -v w="$wall" -v u="$user" -v s="$sys" -v n="$vectors" \
            'BEGIN { t = u + s; printf "%-7s %6d %6d %-8s %8.2f %8.2f %12.0f\n", c, i, g, m, w, t, (t > 0 ? n / t : 0) }'
    done
done
