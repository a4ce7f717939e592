#!/usr/bin/env bash
# The EPFL combinational suite (bench/epfl) through blif2ckt and both
# programs: gates after conversion, build times (our compiler and the C
# compile), vectors per CPU second of every mode beside Icarus Verilog and
# Verilator on the suite's own Verilog, and cktfunc -F. Every simulator's
# output must equal cktfunc's. Prints the tables and puts them into
# docs/benchmarks.md as the section "EPFL combinational suite" (kept in
# bench/compare/epfl.md, which bench/compare.sh carries into the page).
#
#   bench/epfl_bench.sh [options]        (long: run it under nice)
#     --vectors N          random vectors per circuit (default 10000)
#     --icarus-vectors N   vectors for Icarus, which is slow (default 1000)
#     --fault-vectors N    vectors for cktfunc -F (default 10000; 0 skips it)
#     --circuits "A B"     circuit names (default all of bench/epfl, smallest first)
#     --time-limit S       limit per step in seconds (default 900)
#     --repeat N           runs of each simulator but Icarus, the fastest counts (default 3)
#     --build DIR          programs built in DIR (default: build them in build/)
#     --no-page            print only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
here="$root/bench/compare"
source "$here/common.sh"
command_line="bench/epfl_bench.sh${*:+ $*}"

vectors=10000 icarus_vectors=1000 fault_vectors=10000 circuits="" limit=900 bin="" page=1 repeat=3
while [ $# -gt 0 ]; do
    case $1 in
        --vectors) vectors=$2; shift ;;
        --icarus-vectors) icarus_vectors=$2; shift ;;
        --fault-vectors) fault_vectors=$2; shift ;;
        --circuits) circuits=$2; shift ;;
        --time-limit) limit=$2; shift ;;
        --repeat) repeat=$2; shift ;;
        --build) bin=$(cd "$2" && pwd); shift ;;
        --no-page) page=0 ;;
        *) die "unknown option $1 (see the head of bench/epfl_bench.sh)" ;;
    esac
    shift
done
programs_at "$bin" --compare
epfl="$root/bench/epfl"
[ -n "$circuits" ] || circuits=$(cd "$epfl" && ls -Sr *.blif | sed 's/\.blif$//' | tr '\n' ' ')
work=$(mktemp -d "${TMPDIR:-/tmp}/epfl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# fastest VAR INPUT OUTPUT CMD...: the fewest CPU seconds of $repeat runs of
# CMD < INPUT > OUTPUT (a run of a few hundredths of a second varies by a
# third from one run to the next).
fastest() {
    local _var=$1 _in=$2 _out=$3 _t _best="" _k
    shift 3
    for ((_k = 0; _k < repeat; _k++)); do
        timed _t "$@" < "$_in" > "$_out" || return
        if [ -z "$_best" ] || awk -v a="$_t" -v b="$_best" 'BEGIN { exit !(a < b) }'; then _best=$_t; fi
    done
    printf -v "$_var" '%s' "$_best"
}

# vps COUNT SECONDS: vectors per second, "-" when there is no time.
vps() { [ "$2" = - ] && echo - || rate "$1" "$2"; }

# write_section: prints the tables of the circuits done so far and, unless
# --no-page, puts them into the page; called after every circuit, so a run
# cut short still leaves its figures.
write_section() {
    local section
    section=$(mktemp)
    {
        echo "## EPFL combinational suite"
        echo
        echo "Written by \`$command_line\` on $(date -u '+%Y-%m-%d %H:%M UTC') ($(nproc) cores); run it again to"
        echo "regenerate this section. Circuits: \`bench/epfl\` through \`blif2ckt\`; $vectors random vectors"
        echo "(\`bench/compare/gen_vectors.py\`, seed 1) per circuit, Icarus on the first $icarus_vectors of them."
        echo "Every simulator printed the same output as \`cktfunc\`. Times are CPU seconds"
        echo "(user + system); builds are \"our compiler + the C compile\". Rates are from the fastest of $repeat runs"
        echo "(Icarus: one run)."
        echo
        echo "### Conversion and build (CPU seconds)"
        echo
        echo "| circuit | BLIF covers | gates | blif2ckt | cktfunc | cktfunc -O | cktevent | cktevent -O | Icarus | Verilator |"
        echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
        printf '%s\n' "${build_rows[@]}"
        echo
        echo "### Vectors per CPU second"
        echo
        echo "| circuit | cktfunc | cktfunc -O | cktevent | cktevent -O | Icarus | Verilator | funcO/Verilator | eventO/Icarus |"
        echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
        printf '%s\n' "${speed_rows[@]}"
        if [ ${#fault_rows[@]} -gt 0 ]; then
            echo
            echo "### Fault simulation (cktfunc -F, every pin fault, $fault_vectors vectors)"
            echo
            echo "| circuit | build | coverage | run |"
            echo "|---|---:|---:|---:|"
            printf '%s\n' "${fault_rows[@]}"
        fi
        echo
    } > "$section"
    if [ "$page" -eq 0 ]; then
        cat "$section"
        rm -f "$section"
        return
    fi
    cp "$section" "$here/epfl.md"
    # The page keeps its other sections; this one replaces its old self.
    put_section "EPFL combinational suite" "$section"
    rm -f "$section"
    echo "epfl_bench: wrote docs/benchmarks.md and bench/compare/epfl.md ($done_count circuits)" >&2
}

build_rows=() speed_rows=() fault_rows=() done_count=0
for ckt in $circuits; do
    blif="$epfl/$ckt.blif" verilog="$epfl/$ckt.v"
    module=$(grep -m1 -o '^module [A-Za-z0-9_]*' "$verilog" | cut -d' ' -f2)
    echo "== $ckt" >&2
    timed t_conv "$bin/blif2ckt" "$blif" > "$work/$ckt.ckt" || die "blif2ckt failed on $ckt"
    covers=$(grep -c '^\.names' "$blif")
    gates=$(grep -cE '^(\S+: | )(and|or|nand|nor|xor|xnor|not|buff|dff) ' "$work/$ckt.ckt")
    n_in=$(sed -e ':a' -e '/\\$/N; s/\\\n//; ta' "$blif" | awk '$1 == ".inputs" { n += NF - 1 } END { print n }')
    vec="$work/$ckt.vec"
    python3 "$here/gen_vectors.py" "$n_in" "$vectors" 1 random | tail -n +2 > "$vec"  # no comment line: Icarus reads fields only
    head -n "$icarus_vectors" "$vec" > "$work/$ckt.ivec"

    declare -A build=() speed=()
    for mode in func funcO event eventO; do
        case $mode in
            func) prog=cktfunc opt=() ;; funcO) prog=cktfunc opt=(-O) ;;
            event) prog=cktevent opt=() ;; eventO) prog=cktevent opt=(-O) ;;
        esac
        times=$(build_ours "$prog" "$ckt" "$work/$mode" "${opt[@]}") || exit 1
        read -r ours cc <<< "$times"
        build[$mode]="$ours + $cc"
        fastest t "$vec" "$work/$mode.out" "$work/$mode/$ckt" || die "$mode simulator of $ckt failed"
        speed[$mode]=$(vps "$vectors" "$t")
        cmp -s "$work/$mode.out" "$work/func.out" || die "MISMATCH: $mode differs from func on $ckt"
    done
    head -n "$icarus_vectors" "$work/func.out" > "$work/func.iout"

    mkdir -p "$work/icarus"
    "$bin/blif2ckt" --icarus --module "$module" "$blif" > "$work/icarus/tb.v"
    timed build[icarus] iverilog -o "$work/icarus/$ckt.vvp" "$work/icarus/tb.v" "$verilog" || die "iverilog failed on $ckt"
    timed t vvp -n "$work/icarus/$ckt.vvp" < "$work/$ckt.ivec" > "$work/icarus.out" || die "Icarus failed on $ckt"
    speed[icarus]=$(vps "$icarus_vectors" "$t")
    cmp -s "$work/icarus.out" "$work/func.iout" || die "MISMATCH: Icarus differs from func on $ckt"

    vdir="$work/verilator"
    mkdir -p "$vdir"
    "$bin/blif2ckt" --verilator-wrapper --module "$module" "$blif" > "$vdir/dut.v"
    "$bin/blif2ckt" --verilator --module "$module" "$blif" > "$vdir/main.cpp"
    build[verilator]=- speed[verilator]=-
    if measured t w m "$limit" verilator --cc --exe --build -j 2 -Wno-fatal --prefix Vdut --top-module dut \
        -Mdir "$vdir/obj" -CFLAGS "-I$here" -o "../$ckt" "$vdir/dut.v" "$verilog" "$vdir/main.cpp" \
        > "$vdir/build.log" 2>&1; then
        build[verilator]=$t
        fastest t "$vec" "$work/verilator.out" "$vdir/$ckt" || die "Verilator failed on $ckt"
        speed[verilator]=$(vps "$vectors" "$t")
        cmp -s "$work/verilator.out" "$work/func.out" || die "MISMATCH: Verilator differs from func on $ckt"
    else
        echo "verilator did not build $ckt within $limit s" >&2
    fi
    rm -rf "$vdir"

    build_rows+=("| $ckt | $covers | $gates | $t_conv | ${build[func]} | ${build[funcO]} | ${build[event]} | ${build[eventO]} | ${build[icarus]} | ${build[verilator]} |")
    speed_rows+=("| $ckt | ${speed[func]} | ${speed[funcO]} | ${speed[event]} | ${speed[eventO]} | ${speed[icarus]} | ${speed[verilator]} | $(ratio "${speed[funcO]}" "${speed[verilator]}") | $(ratio "${speed[eventO]}" "${speed[icarus]}") |")

    if [ "$fault_vectors" -gt 0 ]; then
        fdir="$work/fault"
        mkdir -p "$fdir"
        cp "$work/$ckt.ckt" "$fdir/"
        head -n "$fault_vectors" "$vec" > "$fdir/$ckt.vec"
        timed tb "$bin/cktfunc" -F "$fdir/$ckt.ckt" > /dev/null 2>&1 || die "cktfunc -F failed on $ckt"
        if measured tf w m "$limit" "$fdir/$ckt" < "$fdir/$ckt.vec" > "$fdir/report"; then
            coverage=$(tail -n 1 "$fdir/report" | sed 's/^coverage //')
            fault_rows+=("| $ckt | $tb | $coverage | $tf |")
        else
            fault_rows+=("| $ckt | $tb | over $limit s | - |")
        fi
        rm -rf "$fdir"
    fi
    rm -rf "$work"/func "$work"/funcO "$work"/event "$work"/eventO "$work"/icarus "$vec"
    done_count=$((done_count + 1))
    [ "$page" -eq 0 ] || write_section
done
[ "$page" -eq 1 ] || write_section

