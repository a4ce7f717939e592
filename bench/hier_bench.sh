#!/usr/bin/env bash
# Flattening speed on hierarchical descriptions: 1 000, 10 000 and 100 000
# calls of a 10-gate circuit, made directly by the top circuit ("calls") or
# through a four-level hierarchy of the same total size ("levels"). Prints
# the wall time and peak memory of each cktevent run (description on
# standard input, so nothing is compiled; the run goes through expansion
# and the audit) and the ratio to the next smaller size.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prog=${CKTEVENT:-$root/build/cktevent}
[ -x /usr/bin/time ] || "$root/tools/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-7s %7s %8s %8s %10s %6s\n' shape calls gates seconds peak_MiB ratio
for shape in calls levels; do
    prev=""
    for n in 1000 10000 100000; do
        python3 "$root/bench/gen_hier.py" "$shape" "$n" > "$work/in.ckt"
        status=0
        /usr/bin/time -f "%e %M" -o "$work/time" "$prog" < "$work/in.ckt" > /dev/null 2> "$work/err" || status=$?
        if [ "$status" -ne 0 ]; then
            echo "run failed with status $status:" >&2
            head -5 "$work/err" >&2
        fi
        read -r secs kib < <(tail -1 "$work/time")
        ratio="-"
        [ -n "$prev" ] && ratio=$(awk -v a="$secs" -v b="$prev" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
        printf '%-7s %7d %8d %8.2f %10.1f %6s\n' "$shape" "$n" $((n * 10)) "$secs" \
            "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$ratio"
        prev=$secs
    done
done
