#!/usr/bin/env bash
# Runs the ISCAS-85 circuits through the cktfunc and cktevent simulators
# (both also with -O), Icarus Verilog and Verilator on the same vectors, checks that all print the
# same text, and prints markdown tables of speed and build time.
#
#   circuits.sh BIN_DIR WORK_DIR ISCAS_DIR VECTORS REPEAT SIMULATORS CIRCUIT...
#
# SIMULATORS is a comma-separated subset of func,funcO,event,eventO,icarus,verilator
# (funcO: cktfunc -O, eventO: cktevent -O);
# each simulator runs REPEAT times per vector set and the fastest run counts.
# Progress goes to standard error; the tables to standard output.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

bin=$1 work=$2 iscas=$3 vectors=$4 repeat=$5 simulators=$6
shift 6
circuits=("$@")
IFS=, read -r -a sims <<< "$simulators"
has() { [[ ",$simulators," == *",$1,"* ]]; }

declare -A label=([func]=cktfunc [funcO]="cktfunc -O" [event]=cktevent [eventO]="cktevent -O" [icarus]=Icarus [verilator]=Verilator)
random_rows=() low_rows=() build_rows=() 

# goal NAME CIRCUIT KIND OURS THEIRS FACTOR: checks "ours at least FACTOR
# times theirs" and keeps per goal the number of checks, the misses and the
# worst ratio.
declare -A goal_checked goal_missed goal_worst goal_where
goal_names=()
goal() {
    local name=$1 ckt=$2 kind=$3 ours=$4 theirs=$5 factor=$6 r
    [ "$ours" = - ] || [ "$theirs" = - ] && return 0
    [ -n "${goal_checked[$name]:-}" ] || { goal_names+=("$name"); goal_checked[$name]=0; goal_missed[$name]=0; }
    goal_checked[$name]=$((goal_checked[$name] + 1))
    r=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
    if awk -v r="$r" -v f="$factor" 'BEGIN { exit !(r < f) }'; then
        goal_missed[$name]=$((goal_missed[$name] + 1))
    fi
    if [ -z "${goal_worst[$name]:-}" ] || awk -v r="$r" -v w="${goal_worst[$name]}" 'BEGIN { exit !(r < w) }'; then
        goal_worst[$name]=$r
        goal_where[$name]="$ckt, $kind vectors"
    fi
}

# run_sim SIM CIRCUIT VECFILE OUTFILE: runs one simulator REPEAT times and
# prints the least CPU seconds.
run_sim() {
    local sim=$1 ckt=$2 vec=$3 out=$4 t best="" k
    for ((k = 0; k < repeat; k++)); do
        run_once "$sim" "$ckt" "$vec" "$out" || return 1
        t=$(cat "$out.secs")
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    done
    rm -f "$out.secs"
    echo "$best"
}

# run_once SIM CIRCUIT VECFILE OUTFILE: one run; its CPU seconds go to OUTFILE.secs.
run_once() {
    local sim=$1 ckt=$2 vec=$3 out=$4 t
    case $sim in
        func) timed t "$work/func/$ckt" < "$vec" > "$out" ;;
        funcO) timed t "$work/funcO/$ckt" < "$vec" > "$out" ;;
        event) timed t "$work/event/$ckt" < "$vec" > "$out" ;;
        eventO) timed t "$work/eventO/$ckt" < "$vec" > "$out" ;;
        icarus) timed t vvp -n "$work/icarus/$ckt.vvp" < "$vec" > "$out" ;;
        verilator) timed t "$work/verilator/$ckt/$ckt" < "$vec" > "$out" ;;
    esac || die "${label[$sim]} simulator of $ckt failed (status $?)"
    echo "$t" > "$out.secs"
}

for ckt in "${circuits[@]}"; do
    src="$iscas/$ckt.bench"
    [ -r "$src" ] || die "no circuit $src"
    n_in=$(grep -c '^INPUT' "$src")
    n_out=$(grep -c '^OUTPUT' "$src")
    n_gates=$(grep -c '=' "$src")
    echo "== $ckt: $n_in inputs, $n_out outputs, $n_gates gates" >&2

    declare -A build=([func_c]=- [func_cc]=- [funcO_c]=- [funcO_cc]=- [event_c]=- [event_cc]=- [eventO_c]=- [eventO_cc]=- [icarus]=- [verilator]=-)
    if has func || has funcO || has event || has eventO; then
        "$bin/bench2ckt" "$src" > "$work/$ckt.ckt" || die "bench2ckt failed on $src"
    fi
    if has icarus || has verilator; then
        "$bin/bench2v" "$src" > "$work/$ckt.v"
    fi
    if has func; then
        times=$(build_ours cktfunc "$ckt" "$work/func") || exit 1
        read -r build[func_c] build[func_cc] <<< "$times"
    fi
    if has funcO; then
        times=$(build_ours cktfunc "$ckt" "$work/funcO" -O) || exit 1
        read -r build[funcO_c] build[funcO_cc] <<< "$times"
    fi
    if has event; then
        times=$(build_ours cktevent "$ckt" "$work/event") || exit 1
        read -r build[event_c] build[event_cc] <<< "$times"
    fi
    if has eventO; then
        times=$(build_ours cktevent "$ckt" "$work/eventO" -O) || exit 1
        read -r build[eventO_c] build[eventO_cc] <<< "$times"
    fi
    if has icarus; then
        mkdir -p "$work/icarus"
        "$bin/bench2v" --icarus "$src" > "$work/icarus/${ckt}_tb.v"
        timed build[icarus] iverilog -o "$work/icarus/$ckt.vvp" "$work/icarus/${ckt}_tb.v" "$work/$ckt.v" ||
            die "iverilog failed on $ckt"
    fi
    if has verilator; then
        vdir="$work/verilator/$ckt"
        mkdir -p "$vdir"
        "$bin/bench2v" --verilator "$src" > "$vdir/${ckt}_main.cpp"
        timed build[verilator] verilator --cc --exe --build -j 2 -Wno-fatal --prefix Vdut \
            --top-module "$ckt" -Mdir "$vdir/obj" -CFLAGS "-I$here" -o "../$ckt" \
            "$work/$ckt.v" "$vdir/${ckt}_main.cpp" > "$vdir/build.log" 2>&1 ||
            die "verilator failed on $ckt: $(tail -5 "$vdir/build.log")"
    fi
    build_rows+=("| $ckt | ${build[func_c]} | ${build[func_cc]} | ${build[funcO_c]} | ${build[funcO_cc]} | ${build[event_c]} | ${build[event_cc]} | ${build[eventO_c]} | ${build[eventO_cc]} | ${build[icarus]} | ${build[verilator]} |")

    for kind in random low; do
        vec="$work/$ckt.$kind.vec"
        python3 "$here/gen_vectors.py" "$n_in" "$vectors" 1 "$kind" > "$vec"
        declare -A vps=([func]=- [funcO]=- [event]=- [eventO]=- [icarus]=- [verilator]=-)
        reference=""
        for sim in "${sims[@]}"; do
            out="$work/$ckt.$kind.$sim.out"
            secs=$(run_sim "$sim" "$ckt" "$vec" "$out") || exit 1
            vps[$sim]=$(rate "$vectors" "$secs")
            echo "   $kind ${label[$sim]}: $secs s, ${vps[$sim]} vectors/s" >&2
            lines=$(wc -l < "$out")
            [ "$lines" -eq $((vectors + 1)) ] ||
                die "MISMATCH on $ckt ($kind): ${label[$sim]} printed $lines lines, expected $((vectors + 1))"
            if [ -z "$reference" ]; then
                reference=$sim
            elif ! cmp -s "$work/$ckt.$kind.$reference.out" "$out"; then
                echo "compare: MISMATCH on $ckt ($kind vectors): ${label[$sim]} differs from ${label[$reference]}" >&2
                diff "$work/$ckt.$kind.$reference.out" "$out" | head -10 >&2
                echo "compare: outputs in $work (kept with --keep)" >&2
                exit 1
            fi
        done
        row="| $ckt | $n_gates | ${vps[func]} | ${vps[funcO]} | ${vps[event]} | ${vps[eventO]} | ${vps[icarus]} | ${vps[verilator]} | $(ratio "${vps[func]}" "${vps[verilator]}") | $(ratio "${vps[funcO]}" "${vps[verilator]}") | $(ratio "${vps[event]}" "${vps[icarus]}") | $(ratio "${vps[eventO]}" "${vps[icarus]}") | $(ratio "${vps[eventO]}" "${vps[event]}")"
        goal "cktfunc at least as fast as Verilator (ratio >= 1)" "$ckt" "$kind" "${vps[func]}" "${vps[verilator]}" 1
        if [ "$kind" = random ] && [[ $ckt == c6288 || $ckt == c7552 ]]; then
            goal "cktfunc -O at least ten times as fast as Verilator on c6288 and c7552, random vectors (ratio >= 10)" "$ckt" "$kind" "${vps[funcO]}" "${vps[verilator]}" 10
        fi
        if [ "$n_gates" -ge 500 ]; then
            goal "cktfunc -O at least five times as fast as Verilator on circuits of 500 gates or more (ratio >= 5)" "$ckt" "$kind" "${vps[funcO]}" "${vps[verilator]}" 5
        fi
        goal "cktevent at least ten times as fast as Icarus (ratio >= 10)" "$ckt" "$kind" "${vps[event]}" "${vps[icarus]}" 10
        [ "$kind" = random ] &&
            goal "cktevent -O at least 50 times as fast as Icarus on random vectors (ratio >= 50)" "$ckt" "$kind" "${vps[eventO]}" "${vps[icarus]}" 50
        goal "cktevent -O at least three times as fast as cktevent (ratio >= 3)" "$ckt" "$kind" "${vps[eventO]}" "${vps[event]}" 3
        [ "$kind" = low ] && goal "cktevent faster than cktfunc on low-activity vectors (ratio > 1)" "$ckt" "$kind" "${vps[event]}" "${vps[func]}" 1.000001
        if [ "$kind" = random ]; then
            random_rows+=("$row |")
        else
            low_rows+=("$row | $(ratio "${vps[event]}" "${vps[func]}") |")
        fi
        rm -f "$vec" "$work/$ckt.$kind".*.out
    done
done

agree="all of ${simulators//,/, } printed identical output on every circuit and vector set"
echo "Outputs: $agree."
echo
echo "### Random vectors ($vectors per circuit, every input drawn anew)"
echo
fastest=""
[ "$repeat" -eq 1 ] || fastest="; the fastest of $repeat runs"
echo "Vectors per CPU second (user + system time of the whole run, reading vectors and printing outputs included$fastest)."
echo
echo "| circuit | gates | cktfunc | cktfunc -O | cktevent | cktevent -O | Icarus | Verilator | cktfunc / Verilator | cktfunc -O / Verilator | cktevent / Icarus | cktevent -O / Icarus | cktevent -O / cktevent |"
echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
printf '%s\n' "${random_rows[@]}"
echo
echo "### Low-activity vectors ($vectors per circuit, one input changes per vector)"
echo
echo "| circuit | gates | cktfunc | cktfunc -O | cktevent | cktevent -O | Icarus | Verilator | cktfunc / Verilator | cktfunc -O / Verilator | cktevent / Icarus | cktevent -O / Icarus | cktevent -O / cktevent | cktevent / cktfunc |"
echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
printf '%s\n' "${low_rows[@]}"
echo
echo "### Build time (CPU seconds)"
echo
echo "Our compiler alone (description on standard input, C text discarded), then the C compile it starts (the full run minus the compiler alone; with -O it compiles with -O2); iverilog; verilator including its C++ build (make -j 2, CPU of both jobs added)."
echo
echo "| circuit | cktfunc | its cc | cktfunc -O | its cc -O2 | cktevent | its gcc | cktevent -O | its gcc -O2 | iverilog | verilator |"
echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
printf '%s\n' "${build_rows[@]}"
echo
echo "### Goals"
echo
if [ ${#goal_names[@]} -eq 0 ]; then
    echo "No goal can be checked with the simulators of this run."
fi
for name in "${goal_names[@]}"; do
    echo "- $name: met in $((goal_checked[$name] - goal_missed[$name])) of ${goal_checked[$name]} circuit and vector set pairs; lowest ratio ${goal_worst[$name]} (${goal_where[$name]})."
done
