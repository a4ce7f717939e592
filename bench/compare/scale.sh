#!/usr/bin/env bash
# Scale: flat and hierarchical descriptions of growing gate counts through
# each program (description on standard input, C text to a file) and then
# through the C compile the program would start; wall time and peak memory
# of each step. Prints a markdown table and the bottleneck notes.
#
# Flat: bench/gen_flat.py. Hierarchical: bench/gen_hier.py's four-level
# form, top -> blk -> sub -> a 10-gate cell, SIZE / 10 cells in all.
#
#   scale.sh BIN_DIR WORK_DIR TIME_LIMIT_SECONDS SIZE...  (SIZE a multiple of 1000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/common.sh"

bin=$1 work=$2 limit=$3
shift 3
sizes=("$@")
rows=() notes=() compiled=0

# show STATUS SECS: the figure, or why there is none.
show() {
    case $1 in
        0) echo "$2" ;;
        124) echo "over ${limit} s" ;;
        *) echo "failed ($1)" ;;
    esac
}

for shape in flat hier; do
    for prog in cktfunc cktevent; do
        prev=""
        for n in "${sizes[@]}"; do
            desc="$work/$shape$n.ckt"
            if [ ! -e "$desc" ]; then
                if [ $shape = flat ]; then
                    python3 "$root/bench/gen_flat.py" "$n" > "$desc"
                else
                    python3 "$root/bench/gen_hier.py" levels $((n / 10)) > "$desc"
                fi
            fi
            echo "== scale: $prog $shape $n" >&2
            c_file="$work/$shape$n.$prog.c"
            st=0
            measured t_comp w_comp m_comp "$limit" "$bin/$prog" < "$desc" > "$c_file" 2> "$work/err" || st=$?
            comp=$(show $st "$t_comp")
            growth="-"
            [ $st -eq 0 ] && [ -n "$prev" ] && growth=$(ratio "$t_comp" "$prev")
            [ $st -eq 0 ] && prev=$t_comp || prev=""
            size_mib="-" cc="-" m_cc="-" w_cc="-" share="-"
            if [ $st -eq 0 ]; then
                size_mib=$(awk -v b="$(stat -c %s "$c_file")" 'BEGIN { printf "%.1f", b / 1048576 }')
                if [ "$prog" = cktfunc ]; then
                    compile=(cc "$c_file" "$bin/libcktsignals.a" -o "$work/sim")
                else
                    compile=(gcc "$c_file" -o "$work/sim")
                fi
                cst=0
                measured t_cc w_cc m_cc "$limit" "${compile[@]}" > "$work/cc.log" 2>&1 || cst=$?
                cc=$(show $cst "$t_cc")
                [ $cst -eq 0 ] || { m_cc="-"; w_cc="-"; }
                if [ $cst -eq 0 ]; then
                    share=$(awk -v a="$t_cc" -v b="$t_comp" 'BEGIN { printf "%.0f%%", (a + b > 0 ? 100 * a / (a + b) : 0) }')
                    if awk -v a="$t_cc" -v b="$t_comp" 'BEGIN { exit !(a > b) }'; then
                        notes+=("- $prog, $shape $n gates: the C compiler is the bottleneck, $t_cc CPU s and $m_cc MiB against $t_comp CPU s and $m_comp MiB for $prog itself ($share of the total).")
                    fi
                    compiled=1
                elif [ $cst -eq 124 ]; then
                    notes+=("- $prog, $shape $n gates: the C compile did not finish within $limit s ($prog itself: $t_comp s); the C compiler is the bottleneck.")
                else
                    notes+=("- $prog, $shape $n gates: the C compile $cc; $(head -n 1 "$work/cc.log")")
                fi
            else
                m_comp="-" w_comp="-"
                notes+=("- $prog, $shape $n gates: $comp; $(head -n 1 "$work/err")")
            fi
            rm -f "$c_file" "$work/sim"
            rows+=("| $shape | $n | $prog | $comp | $w_comp | $m_comp | $growth | $size_mib | $cc | $w_cc | $m_cc | $share |")
        done
    done
done

echo "| shape | gates | program | compiler CPU s | wall s | peak MiB | CPU × against previous size | C file MiB | C compile CPU s | wall s | peak MiB | C compile share of CPU |"
echo "|---|--:|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
printf '%s\n' "${rows[@]}"
echo
[ ${#notes[@]} -eq 0 ] || printf '%s\n' "${notes[@]}"
if [ ${#notes[@]} -eq 0 ] && [ $compiled -eq 1 ]; then
    echo "The C compile took less CPU time than our compiler in every row."
fi
