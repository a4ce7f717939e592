#!/usr/bin/env bash
# Fault simulation figures (cktfunc -F): every ISCAS-85 circuit, all pin
# faults, seeded random vectors (10 000 by default): faults, coverage, CPU
# seconds of the fault simulator and faults x vectors per CPU second.
#   bench/fault_bench.sh [--vectors N] [--circuits "c17 c432"] [--both]
# Then a generated sequential netlist (bench/gen_seq_bench.py; SEQ="GATES
# FLIPFLOPS INPUTS", default "1000 100 32", SEQ_VECTORS default 1000 vectors),
# which takes the 63-faults-per-word method.
# --both adds the other method (63 faults per word, a vector at a time, as
# used for circuits with flip-flops) on the same circuits and vectors: it is
# much slower on large circuits, so give it fewer vectors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
iscas=${ISCAS_DIR:-$root/bench/iscas85}
vectors=10000
circuits=""
both=0
while [ $# -gt 0 ]; do
    case $1 in
    --vectors) vectors=$2; shift 2 ;;
    --circuits) circuits=$2; shift 2 ;;
    --both) both=1; shift ;;
    *) echo "usage: $0 [--vectors N] [--circuits \"c17 c432\"] [--both]" >&2; exit 2 ;;
    esac
done
[ -n "$circuits" ] || circuits=$(cd "$iscas" && ls *.bench | sed 's/\.bench$//' | sort -V | tr '\n' ' ')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CPU seconds (user + system) of a run, in milliseconds' resolution; the
# report goes to $2.
cpu_seconds() {
    local TIMEFORMAT='%3U %3S'
    { time "$1" < "$work/vec" > "$2"; } 2> "$work/time"
    awk '{ printf "%.3f", $1 + $2 }' "$work/time"
}

echo "Fault simulation, all pin faults, $vectors random vectors"
header="| circuit | gates | faults | coverage | CPU s | faults x vectors / s |"
rule="|---|---:|---:|---:|---:|---:|"
if [ $both = 1 ]; then
    header="$header 63 faults per word: CPU s | same report |"
    rule="$rule---:|---|"
fi
echo "$header"
echo "$rule"
for c in $circuits; do
    dir="$work/$c"
    mkdir -p "$dir"
    "$build/bench2ckt" "$iscas/$c.bench" > "$dir/$c.ckt"
    (cd "$dir" && "$build/cktfunc" -F "$c.ckt" > /dev/null)
    inputs=$(grep -c '^INPUT' "$iscas/$c.bench")
    gates=$(grep -c '=' "$iscas/$c.bench")
    python3 "$root/bench/event_vectors.py" "$inputs" "$vectors" random > "$work/vec"
    cpu=$(cpu_seconds "$dir/$c" "$dir/report")
    last=$(tail -1 "$dir/report")
    faults=$(echo "$last" | sed 's|coverage [0-9]*/\([0-9]*\) .*|\1|')
    coverage=$(echo "$last" | awk '{ print $3 }')
    rate=$(awk -v f="$faults" -v v="$vectors" -v s="$cpu" 'BEGIN { if (s > 0) printf "%.3g", f * v / s; else printf "-" }')
    row="| $c | $gates | $faults | $coverage | $cpu | $rate |"
    if [ $both = 1 ]; then
        ${CC:-cc} -O2 -DFS_PARALLEL_FAULTS "$dir/$c.c" -o "$dir/$c.pf"
        cpu2=$(cpu_seconds "$dir/$c.pf" "$dir/report.pf")
        same=no
        cmp -s "$dir/report" "$dir/report.pf" && same=yes
        row="$row $cpu2 | $same |"
    fi
    echo "$row"
done

read -r seq_gates seq_flipflops seq_inputs <<< "${SEQ:-1000 100 32}"
seq_vectors=${SEQ_VECTORS:-1000}
dir="$work/seq"
mkdir -p "$dir"
python3 "$root/bench/gen_seq_bench.py" "$seq_gates" "$seq_flipflops" "$seq_inputs" > "$dir/seq.bench"
"$build/bench2ckt" "$dir/seq.bench" > "$dir/seq.ckt"
(cd "$dir" && "$build/cktfunc" -F seq.ckt > /dev/null)
inputs=$(($(grep -c '^INPUT' "$dir/seq.bench") + 1))  # bench2ckt adds the clock input
python3 "$root/bench/event_vectors.py" "$inputs" "$seq_vectors" random > "$work/vec"
cpu=$(cpu_seconds "$dir/seq" "$dir/report")
last=$(tail -1 "$dir/report")
faults=$(echo "$last" | sed 's|coverage [0-9]*/\([0-9]*\) .*|\1|')
echo
echo "Sequential netlist: $seq_gates gates, $seq_flipflops D flip-flops, $seq_vectors random vectors"
echo "| faults | coverage | CPU s | faults x vectors / s |"
echo "|---:|---:|---:|---:|"
awk -v f="$faults" -v v="$seq_vectors" -v s="$cpu" -v c="$(echo "$last" | awk '{ print $3 }')" \
    'BEGIN { printf "| %d | %s | %.3f | %s |\n", f, c, s, (s > 0 ? sprintf("%.3g", f * v / s) : "-") }'
