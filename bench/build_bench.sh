#!/usr/bin/env bash
# Build time at scale: flat meshes (bench/gen_flat.py), the four-level
# hierarchy (bench/gen_hier.py levels) and one level of sibling calls
# (bench/gen_hier.py calls, N/10 calls of a 10-gate circuit) of each size
# through each program,
# C compile included. Per row: our compiler alone (description on standard
# input, C text to a file), then the C compile exactly as the program runs
# it, each with wall time, CPU time and peak memory; the totals, and the
# ratio of the compiler's and of the total CPU time to the previous (tenfold
# smaller) size's (CPU time, so that other load on the machine does not
# count). With --others, Icarus
# Verilog and Verilator build the same flat netlists (through tools/bench2v)
# for comparison. Prints figures; it is not a test.
#
#   bench/build_bench.sh [options]
#     --sizes "N.."        gate counts, multiples of 1000 (default "10000 100000 1000000")
#     --shapes "S.."       flat, hier and/or calls (default all three)
#     --compiler-only      time our compiler alone, not the C compile
#     --check              exit 1 when, on a hierarchy (hier, calls), the
#                          compiler's CPU time grows more than 12× per tenfold
#                          size (from 0.2 CPU s up) or passes 5 CPU s at
#                          1 000 000 gates. The flat netlist's figures are
#                          printed, not judged: its goals (3 CPU s) belong to
#                          the scale work, where cache misses of the name
#                          index dominate. Run it before landing a change to
#                          code generation; with --compiler-only it takes a
#                          few minutes
#     --programs "P.."     cktfunc and/or cktevent (default both)
#     --time-limit S       limit per step in seconds (default 600); a step over
#                          it is reported as such and the larger sizes go on
#     --others "N.."       also build the flat netlists of these sizes with
#                          iverilog and verilator (default none)
#     --build DIR          build folder with the programs (default build)
#     --repeat N           run our compiler N times per row and keep the
#                          fastest run's figures (default 1; 3 with --check,
#                          so that other load on the machine does not fail it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes="10000 100000 1000000" shapes="flat hier calls" programs="cktfunc cktevent"
limit=600 others="" bin="$root/build" compile_c=1 check=0 repeat=""
while [ $# -gt 0 ]; do
    case $1 in
        --sizes) sizes=$2; shift ;;
        --shapes) shapes=$2; shift ;;
        --programs) programs=$2; shift ;;
        --time-limit) limit=$2; shift ;;
        --others) others=$2; shift ;;
        --compiler-only) compile_c=0 ;;
        --check) check=1 ;;
        --build) bin=$(cd "$2" && pwd); shift ;;
        --repeat) repeat=$2; shift ;;
        *) echo "build_bench: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ -n "$repeat" ] || repeat=$([ $check -eq 1 ] && echo 3 || echo 1)
case $repeat in ''|*[!0-9]*|0) echo "build_bench: --repeat takes a positive count" >&2; exit 2 ;; esac
source "$root/bench/compare/common.sh"
for tool in runstat bench2v cktfunc cktevent; do
    [ -x "$bin/$tool" ] || die "$bin/$tool is missing: build the project first"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# figure STATUS VALUE: the value, or why there is none.
figure() {
    case $1 in
        0) echo "$2" ;;
        124) echo "over ${limit} s" ;;
        *) echo "failed ($1)" ;;
    esac
}

describe() {  # describe SHAPE N FILE
    case $1 in
        flat) python3 "$root/bench/gen_flat.py" "$2" > "$3" ;;
        hier) python3 "$root/bench/gen_hier.py" levels $(($2 / 10)) > "$3" ;;
        calls) python3 "$root/bench/gen_hier.py" calls $(($2 / 10)) > "$3" ;;
        *) die "unknown shape $1" ;;
    esac
}

echo "| shape | gates | program | compiler wall s | CPU s | peak MiB | compiler CPU × per tenfold | C file MiB | C compile wall s | CPU s | peak MiB | total wall s | total CPU s | total CPU × per tenfold |"
echo "|---|--:|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
notes=() failures=()
for shape in $shapes; do
    for prog in $programs; do
        prev="" prev_comp=""
        for n in $sizes; do
            desc="$work/$shape$n.ckt"
            [ -e "$desc" ] || describe "$shape" "$n" "$desc"
            echo "== build_bench: $prog $shape $n" >&2
            c_file="$work/$shape$n.c"
            st=0
            measured cpu w mib "$limit" "$bin/$prog" < "$desc" > "$c_file" 2> "$work/err" || st=$?
            for ((again = 1; again < repeat && st == 0; ++again)); do
                measured cpu_n w_n mib_n "$limit" "$bin/$prog" < "$desc" > "$c_file" 2> "$work/err" || st=$?
                if [ $st -eq 0 ] && awk -v a="$cpu_n" -v b="$cpu" 'BEGIN { exit !(a + 0 < b + 0) }'; then
                    cpu=$cpu_n w=$w_n mib=$mib_n
                fi
            done
            comp_w=$(figure $st "$w") comp_cpu=$(figure $st "$cpu") comp_mib=$(figure $st "$mib")
            c_mib="-" cc_w="-" cc_cpu="-" cc_mib="-" total_w="-" total="-" growth="-" comp_growth="-"
            if [ $st -eq 0 ]; then
                comp_growth=$(ratio "$cpu" "$prev_comp")
                if [ $check -eq 1 ] && [ "$shape" != flat ]; then
                    # Below 0.2 CPU s the smaller size's figure is mostly timer
                    # resolution, so that growth is not judged.
                    awk -v g="$comp_growth" -v p="$prev_comp" 'BEGIN { exit !(g != "-" && p + 0 >= 0.2 && g + 0 > 12) }' &&
                        failures+=("- $prog, $shape $n: compiler CPU time grew ${comp_growth}× over the tenfold smaller size")
                    [ "$n" -ge 1000000 ] && awk -v c="$cpu" 'BEGIN { exit !(c + 0 > 5) }' &&
                        failures+=("- $prog, $shape $n: compiler took $cpu CPU s (limit 5)")
                fi
            elif [ $check -eq 1 ] && [ "$shape" != flat ]; then
                failures+=("- $prog, $shape $n: the compiler did not finish ($(figure $st -))")
            fi
            if [ $st -eq 0 ] && [ $compile_c -eq 1 ]; then
                c_mib=$(awk -v b="$(stat -c %s "$c_file")" 'BEGIN { printf "%.1f", b / 1048576 }')
                if [ "$prog" = cktfunc ]; then
                    compile=(cc "$c_file" "$bin/libcktsignals.a" -o "$work/sim")
                else
                    compile=(gcc "$c_file" -o "$work/sim")
                fi
                cst=0
                measured cpu2 w2 mib2 "$limit" "${compile[@]}" > "$work/cc.log" 2>&1 || cst=$?
                cc_w=$(figure $cst "$w2") cc_cpu=$(figure $cst "$cpu2") cc_mib=$(figure $cst "$mib2")
                if [ $cst -eq 0 ]; then
                    total_w=$(awk -v a="$w" -v b="$w2" 'BEGIN { printf "%.2f", a + b }')
                    total=$(awk -v a="$cpu" -v b="$cpu2" 'BEGIN { printf "%.3f", a + b }')
                    growth=$(ratio "$total" "$prev")
                else
                    [ $cst -eq 124 ] || notes+=("- $prog, $shape $n: C compile: $(grep -m1 -i error "$work/cc.log" || head -n 1 "$work/cc.log")")
                fi
            elif [ $st -ne 0 ]; then
                notes+=("- $prog, $shape $n: $(head -n 1 "$work/err")")
            fi
            prev=$total prev_comp=$([ $st -eq 0 ] && echo "$cpu" || echo "")
            rm -f "$c_file" "$work/sim"
            echo "| $shape | $n | $prog | $comp_w | $comp_cpu | $comp_mib | $comp_growth | $c_mib | $cc_w | $cc_cpu | $cc_mib | $total_w | $total | $growth |"
        done
    done
done
[ ${#notes[@]} -eq 0 ] || { echo; printf '%s\n' "${notes[@]}"; }
if [ $check -eq 1 ]; then
    echo
    if [ ${#failures[@]} -gt 0 ]; then
        echo "check failed:"
        printf '%s\n' "${failures[@]}"
        exit 1
    fi
    echo "check passed: on hierarchies the compiler grows at most 12× per tenfold size and takes at most 5 CPU s at 1 000 000 gates"
fi

[ -n "$others" ] || exit 0
echo
echo "| gates | iverilog wall s | CPU s | peak MiB | verilator wall s | CPU s | peak MiB |"
echo "|--:|--:|--:|--:|--:|--:|--:|"
for n in $others; do
    echo "== build_bench: iverilog, verilator flat $n" >&2
    netlist="$work/flat$n"
    python3 "$root/bench/gen_flat.py" --bench "$n" > "$netlist.bench"
    "$bin/bench2v" "$netlist.bench" > "$netlist.v"
    "$bin/bench2v" --icarus "$netlist.bench" > "${netlist}_tb.v"
    "$bin/bench2v" --verilator "$netlist.bench" > "${netlist}_main.cpp"
    st=0
    measured cpu w mib "$limit" iverilog -o "$netlist.vvp" "${netlist}_tb.v" "$netlist.v" > "$work/iv.log" 2>&1 || st=$?
    icarus="$(figure $st "$w") | $(figure $st "$cpu") | $(figure $st "$mib")"
    st=0
    measured cpu w mib "$limit" verilator --cc --exe --build -j 2 -Wno-fatal --prefix Vdut \
        --top-module "flat$n" -CFLAGS "-I$root/bench/compare" --Mdir "$work/obj$n" -o "flat$n" \
        "$netlist.v" "${netlist}_main.cpp" > "$work/vl.log" 2>&1 || st=$?
    veril="$(figure $st "$w") | $(figure $st "$cpu") | $(figure $st "$mib")"
    echo "| $n | $icarus | $veril |"
    rm -rf "$work/obj$n" "$netlist".*
done
