#!/usr/bin/env bash
# Every core: cktfunc -O on c7552 and on the EPFL multiplier, and the fault
# simulator (cktfunc -F, every pin fault) on c7552, with --threads 1, 2, ...
# on the same random vectors: wall seconds (the fastest of five runs),
# vectors per wall second and the speed-up over one thread; the output of
# every thread count must equal one thread's. Prints the table and puts it
# into docs/benchmarks.md as the section "Threads" (kept in
# bench/compare/threads.md, which bench/compare.sh carries into the page).
#
#   bench/threads_bench.sh [options]
#     --threads "1 2"   thread counts (default "1 2"; on a larger machine
#                       for example "1 2 4 8")
#     --vectors N       random vectors for -O (default 1000000)
#     --fault-vectors N random vectors for -F (default 100000)
#     --build DIR       programs built in DIR (default: build them in build/)
#     --no-page         print only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
here="$root/bench/compare"
source "$here/common.sh"
command_line="bench/threads_bench.sh${*:+ $*}"

counts="1 2" vectors=1000000 fault_vectors=100000 bin="" page=1
while [ $# -gt 0 ]; do
    case $1 in
        --threads) counts=$2; shift ;;
        --vectors) vectors=$2; shift ;;
        --fault-vectors) fault_vectors=$2; shift ;;
        --build) bin=$(cd "$2" && pwd); shift ;;
        --no-page) page=0 ;;
        *) die "unknown option $1 (see the head of bench/threads_bench.sh)" ;;
    esac
    shift
done
programs_at "$bin"
wall_digits=3  # runs of a tenth of a second
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The runs of every thread count take turns, five rounds, and the fastest
# run of each counts: a slow spell of the machine then slows all counts
# alike instead of one. Each output file is removed before its run:
# rewriting a file that exists makes the file system write the old one's
# blocks back at the close, which is no part of the simulator's work.
rounds=5
rows=()
# measure LABEL DIR PROGRAM VECTOR_FILE COUNT
measure() {
    local label=$1 dir=$2 program=$3 vec=$4 count=$5 one="" n k f_cpu f_wall f_mib
    local -A best=()
    for k in $(seq "$rounds"); do
        for n in $counts; do
            rm -f "$dir/out.$n"
            measured f_cpu f_wall f_mib 0 sh -c '"$1" --threads "$2" < "$3" > "$4"' sh "$program" "$n" "$vec" "$dir/out.$n"
            best[$n]=$(awk -v a="${best[$n]:-}" -v b="$f_wall" 'BEGIN { print (a == "" || b + 0 < a + 0) ? b : a }')
        done
    done
    for n in $counts; do
        cmp -s "$dir/out.$n" "$dir/out.$(set -- $counts; echo "$1")" || die "$label: --threads $n printed other output"
        [ -n "$one" ] || one=${best[$n]}
        rows+=("| $label | $n | ${best[$n]} | $(rate "$count" "${best[$n]}") | $(ratio "$one" "${best[$n]}") |")
    done
}

for circuit in c7552 multiplier; do
    dir="$work/$circuit"
    mkdir -p "$dir"
    if [ "$circuit" = c7552 ]; then
        "$bin/bench2ckt" "$root/bench/iscas85/c7552.bench" > "$dir/$circuit.ckt"
        inputs=$(grep -c '^INPUT(' "$root/bench/iscas85/c7552.bench")
    else
        blif="$root/bench/epfl/multiplier.blif"
        "$bin/blif2ckt" "$blif" > "$dir/$circuit.ckt" 2> /dev/null
        inputs=$(sed -e ':a' -e '/\\$/N; s/\\\n//; ta' "$blif" | awk '$1 == ".inputs" { n += NF - 1 } END { print n }')
    fi
    python3 "$here/gen_vectors.py" "$inputs" "$vectors" 1 random > "$dir/v"
    (cd "$dir" && "$bin/cktfunc" -O "$circuit.ckt" > /dev/null) || die "cktfunc -O failed on $circuit"
    measure "$circuit, cktfunc -O, $vectors vectors" "$dir" "$dir/$circuit" "$dir/v" "$vectors"
done
dir="$work/faults"
mkdir -p "$dir"
cp "$work/c7552/c7552.ckt" "$dir/"
head -n $((fault_vectors + 1)) "$work/c7552/v" > "$dir/v"
(cd "$dir" && "$bin/cktfunc" -F c7552.ckt > /dev/null) || die "cktfunc -F failed on c7552"
measure "c7552, cktfunc -F, $fault_vectors vectors" "$dir" "$dir/c7552" "$dir/v" "$fault_vectors"

section=$(mktemp)
{
    echo "## Threads"
    echo
    echo "Written by \`$command_line\` on $(date -u '+%Y-%m-%d %H:%M') UTC ($(nproc) cores); run it again to"
    echo "regenerate this section, with \`--threads \"1 2 4 8\"\` on a machine of more cores. Wall seconds"
    echo "are the fastest of five runs, the thread counts taking turns; random vectors from \`bench/compare/gen_vectors.py\` (seed 1); every"
    echo "thread count printed exactly what one thread printed. \`cktfunc -O\` evaluates and writes on"
    echo "worker processes while the main process cuts the input into groups; the fault simulator reads on"
    echo "one thread while N more share the faults and batches. On this virtual machine the speed-ups of"
    echo "one and the same build move by up to a fifth between runs of the script."
    echo
    echo "| run | threads | wall s | vectors per wall s | speed-up |"
    echo "|---|--:|--:|--:|--:|"
    printf '%s\n' "${rows[@]}"
    echo
} > "$section"
cat "$section"
if [ "$page" -eq 1 ]; then
    cp "$section" "$here/threads.md"
    put_section "Threads" "$section"
    echo "threads_bench: wrote docs/benchmarks.md and bench/compare/threads.md" >&2
fi
rm -f "$section"
