#!/usr/bin/env bash
# Compiler speed on flat descriptions of 10 000, 100 000 and 1 000 000 gates:
# wall time and peak memory of each program run (description on standard
# input, so no C compilation), and the ratio between successive sizes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ -x /usr/bin/time ] || "$root/tools/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-9s %9s %8s %10s %8s\n' program gates seconds peak_MiB ratio
for prog in cktfunc cktevent; do
    prev=""
    for n in 10000 100000 1000000; do
        python3 "$root/bench/gen_flat.py" "$n" > "$work/flat$n.ckt"
        /usr/bin/time -f "%e %M" -o "$work/time" "$root/build/$prog" < "$work/flat$n.ckt" > /dev/null 2>"$work/err" || true
        read -r secs kib < "$work/time"
        ratio="-"
        [ -n "$prev" ] && ratio=$(awk -v a="$secs" -v b="$prev" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
        printf '%-9s %9d %8.2f %10.1f %8s\n' "$prog" "$n" "$secs" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$ratio"
        prev=$secs
    done
done
