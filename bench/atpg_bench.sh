#!/usr/bin/env bash
# Test generation figures (cktfunc -A): every ISCAS-85 circuit and the
# full-scan ISCAS-89 circuits, converted by bench2ckt: faults listed, after
# collapsing, detected, untestable, aborted, vectors, CPU seconds and peak
# memory, next to the best published compact test-set sizes we cite.
#   bench/atpg_bench.sh [--circuits "c17 s27"] [-- OPTIONS FOR cktfunc -A]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
circuits=""
options=()
while [ $# -gt 0 ]; do
    case $1 in
    --circuits) circuits=$2; shift 2 ;;
    --) shift; options=("$@"); break ;;
    *) echo "usage: $0 [--circuits \"c17 s27\"] [-- OPTIONS]" >&2; exit 2 ;;
    esac
done
if [ -z "$circuits" ]; then
    circuits="$(cd "$root/bench/iscas85" && ls *.bench | sed 's/\.bench$//' | sort -V | tr '\n' ' ')"
    circuits+="$(cd "$root/bench/iscas89" && ls *.bench | sed 's/\.bench$//' | sort -V | tr '\n' ' ')"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Smallest published compact test sets (ISCAS-85), as cited in the issue
# that asked for the test generator.
declare -A published=([c432]=27 [c499]=52 [c880]=16 [c1355]=84 [c1908]=106 [c2670]=44 [c5315]=37 [c6288]=12)

echo "Test generation, cktfunc -A ${options[*]:-}"
echo "| circuit | faults | collapsed | detected | untestable | aborted | efficiency | vectors | published | CPU s | MiB |"
echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
for c in $circuits; do
    case $c in c*) dir=iscas85 ;; *) dir=iscas89 ;; esac
    "$build/bench2ckt" "$root/bench/$dir/$c.bench" > "$work/$c.ckt"
    if ! /usr/bin/time -f "%M" -o "$work/mem" "$build/cktfunc" -A "${options[@]}" "$work/$c.ckt" > "$work/report" 2> "$work/err"; then
        echo "| $c | refused: $(head -n 1 "$work/err") |||||||||"
        continue
    fi
    value() { grep "^$1 " "$work/report" | sed "s/^$1 //" | awk '{ print $1 }'; }
    efficiency=$(grep "^fault efficiency " "$work/report" | awk '{ print $4 }')
    echo "| $c | $(value 'faults listed') | $(value 'faults after collapsing') | $(value detected) |" \
         "$(value untestable) | $(value aborted) | $efficiency | $(value vectors) | ${published[$c]:--} |" \
         "$(value 'CPU seconds') | $(( $(cat "$work/mem") / 1024 )) |"
done
