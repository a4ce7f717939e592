#!/usr/bin/env bash
# Fuzzing with a time budget.
#
#   tools/fuzz.sh [-t MINUTES] [-o DIR] [TARGET...]
#   tools/fuzz.sh --smoke          every in-process target for 10 seconds
#   tools/fuzz.sh -s [-o DIR] [TARGET...]   the summaries of a campaign
#
# In-process targets (libFuzzer, clang-16, address and undefined-behaviour
# checks; built in build-libfuzzer/): the ones tests/fuzz/CMakeLists.txt
# lists (description, preprocess, blif, bench, vector_reader), all of them
# by default. Whole-process targets (AFL++ in standard-input mode, built in
# build-afl/): cktfunc and cktevent. Several targets run side by side under
# nice. Each target's results go to DIR/TARGET (default fuzz-results/ in
# the current folder): the corpus it grew, the inputs that crashed or hung
# (crash-*, timeout-*, leak-*, oom-*; AFL++'s in afl/default/), the log and
# a one-line summary.txt. Seeds: tests/fuzz/seeds/TARGET (tests/fuzz-seeds
# for the description and the whole processes); the findings kept as tests
# in tests/fuzz/findings/TARGET are replayed by the test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=10
out=$PWD/fuzz-results
summary_only=0
smoke=0
targets=()
while [ $# -gt 0 ]; do
    case $1 in
        -t) minutes=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -s) summary_only=1; shift ;;
        --smoke) smoke=1; shift ;;
        -*) echo "usage: $0 [-t MINUTES] [-o DIR] [-s] [--smoke] [TARGET...]" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
in_process=$(sed -n 's/^set(FUZZ_TARGETS \(.*\))$/\1/p' "$root/tests/fuzz/CMakeLists.txt")
[ ${#targets[@]} -gt 0 ] || read -r -a targets <<<"$in_process"
seconds=$((minutes * 60))
if [ $smoke -eq 1 ]; then
    read -r -a targets <<<"$in_process"
    seconds=10
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

is_in_process() { [[ " $in_process " == *" $1 "* ]]; }
for target in "${targets[@]}"; do
    is_in_process "$target" || [ "$target" = cktfunc ] || [ "$target" = cktevent ] ||
        { echo "unknown target: $target (one of: $in_process cktfunc cktevent)" >&2; exit 2; }
done

summarize() {
    local target=$1 dir=$out/$1
    if [ -f "$dir/afl/default/fuzzer_stats" ]; then
        awk -F' *: *' -v p="$target" '
            { v[$1] = $2 }
            END {
                printf "%s: %s executions in %ds, %s paths, %s crashes, %s hangs\n",
                    p, v["execs_done"], v["last_update"] - v["start_time"], v["corpus_count"],
                    v["saved_crashes"] != "" ? v["saved_crashes"] : v["unique_crashes"],
                    v["saved_hangs"] != "" ? v["saved_hangs"] : v["unique_hangs"]
            }' "$dir/afl/default/fuzzer_stats"
    elif [ -f "$dir/fuzz.log" ]; then
        local runs rate cov findings
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz.log" | tail -1)
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/fuzz.log" | tail -1)
        cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$dir/fuzz.log" | tail -1)
        findings=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
        echo "$target: ${runs:-0} executions, ${rate:-0} per s, ${cov:-no coverage yet}, corpus $(ls "$dir/corpus" 2>/dev/null | wc -l), $findings findings"
    else
        echo "$target: nothing run yet in $dir"
    fi
}

if [ $summary_only -eq 1 ]; then
    for target in "${targets[@]}"; do summarize "$target"; done
    exit 0
fi

libfuzzer_targets=() afl_targets=()
for target in "${targets[@]}"; do
    if is_in_process "$target"; then libfuzzer_targets+=("$target"); else afl_targets+=("$target"); fi
done

if [ ${#libfuzzer_targets[@]} -gt 0 ]; then
    lbuild=$root/build-libfuzzer
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$lbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCKT_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 "${launcher[@]}" >/dev/null
    ninja -C "$lbuild" $(printf 'fuzz_%s ' "${libfuzzer_targets[@]}") >/dev/null
fi
if [ ${#afl_targets[@]} -gt 0 ]; then
    if ! command -v afl-fuzz >/dev/null || ! command -v afl-clang-fast++ >/dev/null; then
        echo "Installing: afl++"
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq afl++ >/dev/null
    fi
    abuild=$root/build-afl
    CC=afl-clang-fast CXX=afl-clang-fast++ cmake -S "$root" -B "$abuild" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCKT_SANITIZE=ON -DBUILD_TESTING=OFF >/dev/null
    ninja -C "$abuild" cktfunc cktevent >/dev/null
fi

# The sanitizers end the process with a signal, for AFL++ to see a crash.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1

seeds_of() {
    case $1 in
        description|cktfunc|cktevent) echo "$root/tests/fuzz-seeds" ;;
        *) echo "$root/tests/fuzz/seeds/$1" ;;
    esac
}
dict_of() {
    case $1 in
        description|preprocess) echo "-dict=$root/tests/fuzz/ckt.dict" ;;
        blif) echo "-dict=$root/tests/fuzz/blif.dict" ;;
    esac
}

pids=()
for target in "${targets[@]}"; do
    dir=$out/$target
    mkdir -p "$dir/corpus"
    (
        if is_in_process "$target"; then
            # shellcheck disable=SC2046  # the dictionary option is one word or none
            # The compilers' messages would drown the log: -close_fd_mask=3.
            nice "$lbuild/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
                -close_fd_mask=3 \
                -print_final_stats=1 -artifact_prefix="$dir/" $(dict_of "$target") \
                "$dir/corpus" "$(seeds_of "$target")" >"$dir/fuzz.log" 2>&1 || true
        else
            # A previous campaign in the same folder is resumed.
            input=$(seeds_of "$target")
            [ -f "$dir/afl/default/fuzzer_stats" ] && input=-
            nice afl-fuzz -i "$input" -o "$dir/afl" -m none -t 2000 -V "$seconds" \
                -- "$abuild/$target" >"$dir/afl.log" 2>&1 || true
        fi
        summarize "$target" >"$dir/summary.txt"
        cat "$dir/summary.txt"
    ) &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

# A smoke run fails on any finding.
if [ $smoke -eq 1 ]; then
    findings=$(find "$out" -maxdepth 2 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \))
    if [ -n "$findings" ]; then
        for f in $findings; do
            echo "finding: $f" >&2
            tail -40 "$(dirname "$f")/fuzz.log" >&2
        done
        exit 1
    fi
fi
