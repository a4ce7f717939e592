#!/usr/bin/env bash
# Compares the cktfunc and cktevent simulators with Icarus Verilog and
# Verilator on the ISCAS-85 circuits (speed, agreement, build time), runs
# the scale descriptions through both programs and the C compile, and writes
# the results to docs/benchmarks.md.
#
#   bench/compare.sh [options]
#     --smoke              c17 and c432, 200 vectors, no scale section, no page
#     --vectors N          vectors per set (default 100000)
#     --repeat N           runs per simulator and vector set, the fastest counts (default 1)
#     --circuits "A B"     circuit names from the ISCAS-85 folder (default all)
#     --simulators LIST    subset of func,funcO,event,eventO,icarus,verilator (default
#                          all; funcO and eventO are cktfunc -O and cktevent -O)
#     --no-scale           skip the scale section
#     --scale-only         only the scale section
#     --scale-sizes "N.."  gate counts (default "10000 100000 1000000")
#     --time-limit S       limit per scale step in seconds (default 1800)
#     --build DIR          use the programs built in DIR (default: build them in build/)
#     --page FILE          where to write the page (default docs/benchmarks.md)
#     --no-page            print only
#     --keep               keep the work folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
here="$root/bench/compare"
source "$here/common.sh"
command_line="bench/compare.sh${*:+ $*}"

vectors=100000 repeat=1 circuits="" simulators=func,funcO,event,eventO,icarus,verilator
run_circuits=1 run_scale=1 scale_sizes="10000 100000 1000000" limit=1800
bin="" page="$root/docs/benchmarks.md" keep=0
while [ $# -gt 0 ]; do
    case $1 in
        --smoke) circuits="c17 c432" vectors=200 run_scale=0 page="" ;;
        --vectors) vectors=$2; shift ;;
        --repeat) repeat=$2; shift ;;
        --circuits) circuits=$2; shift ;;
        --simulators) simulators=$2; shift ;;
        --no-scale) run_scale=0 ;;
        --scale-only) run_circuits=0 ;;
        --scale-sizes) scale_sizes=$2; shift ;;
        --time-limit) limit=$2; shift ;;
        --build) bin=$(cd "$2" && pwd); shift ;;
        --page) page=$2; shift ;;
        --no-page) page="" ;;
        --keep) keep=1 ;;
        *) die "unknown option $1 (see the head of bench/compare.sh)" ;;
    esac
    shift
done
[[ $vectors =~ ^[1-9][0-9]*$ ]] || die "--vectors needs a positive number"
[[ $repeat =~ ^[1-9][0-9]*$ ]] || die "--repeat needs a positive number"
for sim in ${simulators//,/ }; do
    [[ $sim =~ ^(func|funcO|event|eventO|icarus|verilator)$ ]] || die "unknown simulator $sim"
done

# Tools: Icarus Verilog and Verilator from the distribution when missing.
need=()
[[ ,$simulators, == *,icarus,* ]] && ! command -v iverilog > /dev/null && need+=(iverilog)
[[ ,$simulators, == *,verilator,* ]] && ! command -v verilator > /dev/null && need+=(verilator)
[[ ,$simulators, == *,verilator,* ]] && ! command -v make > /dev/null && need+=(make)
command -v python3 > /dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
    echo "compare: installing ${need[*]}" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" > /dev/null
fi
if [ -z "$bin" ]; then
    "$root/tools/install-deps.sh"
    "$root/tools/build.sh" > /dev/null
    bin="$root/build"
fi

iscas="$root/bench/iscas85"
[ -d "$iscas" ] || die "no ISCAS-85 folder at $iscas"
if [ -z "$circuits" ]; then
    circuits=$(cd "$iscas" && ls *.bench | sed 's/\.bench$//' | sort -V | tr '\n' ' ')
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/compare.XXXXXX")
if [ $keep -eq 1 ]; then
    echo "compare: work folder $work" >&2
else
    trap 'rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
fi

report="$work/report.md"
run_date=$(date -u '+%Y-%m-%d %H:%M UTC')
{
    if [ $run_circuits -eq 1 ]; then
        echo "## ISCAS-85 circuits"
        echo
        mkdir -p "$work/circuits"
        # shellcheck disable=SC2086
        "$here/circuits.sh" "$bin" "$work/circuits" "$iscas" "$vectors" "$repeat" "$simulators" $circuits
        echo
    fi
    if [ $run_scale -eq 1 ]; then
        echo "## Scale: flat and hierarchical descriptions"
        echo
        echo "Each program reads the description on standard input and writes the C text to a file;"
        echo "the C compile is then run as the program runs it (cktfunc: \`cc FILE.c build/libcktsignals.a -o BASE\`;"
        echo "cktevent: \`gcc FILE.c -o BASE\`). CPU is user + system seconds; peak memory is the maximum resident set size."
        echo
        mkdir -p "$work/scale"
        # shellcheck disable=SC2086
        "$here/scale.sh" "$bin" "$work/scale" "$limit" $scale_sizes
        echo
    fi
} > "$report"
cat "$report"

[ -n "$page" ] || exit 0
mkdir -p "$(dirname "$page")"
"$here/page.sh" "$report" "$run_date" "$command_line" "$simulators" "$vectors" "$repeat" > "$page"
echo "compare: wrote $page" >&2
python3 "$root/bench/charts.py" "$page" "$(dirname "$page")/charts" ||
    echo "compare: no charts (is gnuplot installed?)" >&2
