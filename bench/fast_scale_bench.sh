#!/usr/bin/env bash
# The fast simulators (-O) of flat netlists up to ten million gates
# (bench/gen_flat.py): per program and size, our compiler alone
# (description on standard input) and the whole build (ours and the C
# compile, as the program runs it), each with CPU seconds and peak memory;
# then the simulator on random vectors, its output checked against
# gen_flat.py --evaluate, an evaluation gate by gate in Python that shares
# nothing with the simulators. Prints the table and puts it into
# docs/benchmarks.md as the section "Fast mode at scale" (kept in
# bench/compare/fast_scale.md, which bench/compare.sh carries into the
# page). Long (about half an hour at ten million gates) and needs about
# 12 GiB of memory there: run it under nice, not in the test suite.
#
#   bench/fast_scale_bench.sh [options]
#     --sizes "N.."      gate counts (default "1000000 10000000")
#     --programs "P.."   cktfunc and/or cktevent (default both)
#     --vectors N        random vectors simulated and checked (default 1000)
#     --time-limit S     limit per step in seconds (default 1800)
#     --build DIR        folder with the programs and runstat (default build)
#     --no-page          print only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
here="$root/bench/compare"
command_line="bench/fast_scale_bench.sh${*:+ $*}"
sizes="1000000 10000000" programs="cktfunc cktevent" vectors=1000 limit=1800 bin="$root/build" page=1
while [ $# -gt 0 ]; do
    case $1 in
        --sizes) sizes=$2; shift ;;
        --programs) programs=$2; shift ;;
        --vectors) vectors=$2; shift ;;
        --time-limit) limit=$2; shift ;;
        --build) bin=$(cd "$2" && pwd); shift ;;
        --no-page) page=0 ;;
        *) echo "fast_scale_bench: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
source "$here/common.sh"
for tool in runstat cktfunc cktevent; do
    [ -x "$bin/$tool" ] || die "$bin/$tool is missing: build the project first"
done
work=$(mktemp -d "${TMPDIR:-/tmp}/fast-scale.XXXXXX")
trap 'rm -rf "$work"' EXIT

# gib MIB: MiB as GiB with two decimals; cpu S: seconds with one.
gib() { awk -v m="$1" 'BEGIN { printf "%.2f", m / 1024 }'; }
cpu() { awk -v s="$1" 'BEGIN { printf "%.1f", s }'; }

rows=()
python3 "$here/gen_vectors.py" 32 "$vectors" 7 random | tail -n +2 > "$work/vectors"
for n in $sizes; do
    echo "== $n gates" >&2
    dir="$work/$n"
    mkdir -p "$dir"
    python3 "$root/bench/gen_flat.py" "$n" > "$dir/flat.ckt"
    python3 "$root/bench/gen_flat.py" --evaluate "$n" < "$work/vectors" > "$dir/expected"
    for prog in $programs; do
        echo "   $prog -O" >&2
        cd "$dir"
        measured c_cpu c_wall c_mib "$limit" "$bin/$prog" -O < flat.ckt > /dev/null 2> "$prog.alone.err" ||
            die "$prog -O failed on $n gates: $(head -3 "$prog.alone.err")"
        measured a_cpu a_wall a_mib "$limit" "$bin/$prog" -O flat.ckt > "$prog.log" 2>&1 ||
            die "$prog -O did not build $n gates: $(tail -3 "$prog.log")"
        cc_cpu=$(awk -v a="$a_cpu" -v c="$c_cpu" 'BEGIN { printf "%.1f", a - c }')
        c_cpu=$(cpu "$c_cpu") a_cpu=$(cpu "$a_cpu")
        # The build's peak is the larger of ours and the C compiler's.
        measured s_cpu s_wall s_mib "$limit" ./flat < "$work/vectors" > "$prog.out" ||
            die "the $prog -O simulator of $n gates failed"
        cd "$work"
        cmp -s "$dir/$prog.out" "$dir/expected" || die "MISMATCH: $prog -O on $n gates differs from gen_flat.py --evaluate"
        rows+=("| $n | $prog -O | $c_cpu | $(gib "$c_mib") | $cc_cpu | $a_cpu | $(gib "$a_mib") | $(cpu "$s_cpu") | $vectors equal |")
        rm -f "$dir/flat" "$dir/flat.c"
    done
    rm -rf "$dir"
done

section=$(mktemp)
{
    echo "## Fast mode at scale"
    echo
    echo "Written by \`$command_line\` on $(date -u '+%Y-%m-%d %H:%M UTC') ($(nproc) cores); run it again to"
    echo "regenerate this section. Flat netlists of two-input gates from \`bench/gen_flat.py\` (32 inputs, one"
    echo "output); CPU seconds (user + system) and peak resident GiB. \"ours\" is our compiler alone (description"
    echo "on standard input), \"C\" the rest of the build (the C compile as the program runs it), \"build\" both;"
    echo "the build's peak is the larger of the two. \"run\" simulates $vectors random vectors, whose output was"
    echo "checked against \`gen_flat.py --evaluate\`, a gate-by-gate evaluation in Python."
    echo
    echo "| gates | program | ours CPU s | ours GiB | C CPU s | build CPU s | build GiB | run CPU s | output |"
    echo "|--:|---|--:|--:|--:|--:|--:|--:|---|"
    printf '%s\n' "${rows[@]}"
} > "$section"
cat "$section"
if [ "$page" = 1 ]; then
    cp "$section" "$here/fast_scale.md"
    put_section "Fast mode at scale" "$section"
    echo "fast_scale_bench: wrote docs/benchmarks.md and bench/compare/fast_scale.md" >&2
fi
rm -f "$section"
