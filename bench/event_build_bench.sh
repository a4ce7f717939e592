#!/usr/bin/env bash
# Build cost of cktevent simulators for flat descriptions (bench/gen_flat.py)
# of 10 000, 100 000 and 1 000 000 gates, or of the sizes given as
# arguments: wall and CPU seconds and peak memory of cktevent writing the C
# file, then of gcc compiling it, and the size of the C file. CKTEVENT
# chooses the program (default: this build's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cktevent=${CKTEVENT:-$root/build/cktevent}
[ -x /usr/bin/time ] || "$root/tools/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)

# Runs a command under /usr/bin/time and prints wall, CPU and peak MiB.
measure() {
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" || { echo "failed: $*" >&2; cat "$work/err" >&2 || true; }
    awk '{ printf "%8.2f %8.2f %9.1f", $1, $2 + $3, $4 / 1024 }' "$work/time"
}

printf '%9s | %-27s | %-27s | %8s\n' "" "cktevent (writes the C)" "gcc (compiles it)" ""
printf '%9s | %8s %8s %9s | %8s %8s %9s | %8s\n' gates wall_s cpu_s peak_MiB wall_s cpu_s peak_MiB C_MiB
for n in "${sizes[@]}"; do
    python3 "$root/bench/gen_flat.py" "$n" > "$work/flat.ckt"
    ours=$(measure sh -c "'$cktevent' < '$work/flat.ckt' > '$work/flat.c' 2> '$work/err'")
    cc=$(measure sh -c "gcc '$work/flat.c' -o '$work/flat' 2> '$work/err'")
    csize=$(awk -v b="$(stat -c %s "$work/flat.c")" 'BEGIN { printf "%.1f", b / 1048576 }')
    printf '%9d | %s | %s | %8s\n' "$n" "$ours" "$cc" "$csize"
    rm -f "$work/flat.c" "$work/flat"
done
