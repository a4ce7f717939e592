#!/usr/bin/env bash
# Fuzzes cktfunc and cktevent with AFL++ in standard-input mode (the C text
# goes to standard output and nothing is compiled), built with address and
# undefined-behaviour checks, over the seed corpus in tests/fuzz-seeds.
#
#   tools/fuzz.sh [-t MINUTES] [-o DIR] [PROGRAM...]
#
# PROGRAM is cktfunc, cktevent or both (the default); several programs run
# side by side. Findings land in DIR/PROGRAM (default fuzz-results/PROGRAM
# in the current folder): AFL++'s own folder under DIR/PROGRAM/afl, the
# crashing and hanging inputs under DIR/PROGRAM/afl/default/{crashes,hangs},
# and a one-line summary in DIR/PROGRAM/summary.txt, written when the run
# ends. `tools/fuzz.sh -s DIR` prints the summaries of a finished or running
# campaign.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=10
out=$PWD/fuzz-results
summary_only=0
while getopts "t:o:s" opt; do
    case $opt in
        t) minutes=$OPTARG ;;
        o) out=$OPTARG ;;
        s) summary_only=1 ;;
        *) echo "usage: $0 [-t MINUTES] [-o DIR] [-s] [cktfunc|cktevent]..." >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(cktfunc cktevent)
mkdir -p "$out"
out=$(cd "$out" && pwd)

# One line from AFL++'s statistics file: executions, paths, crashes, hangs.
summarize() {
    local program=$1 stats=$out/$1/afl/default/fuzzer_stats
    if [ ! -f "$stats" ]; then
        echo "$program: no statistics yet in $out/$program/afl"
        return
    fi
    awk -F' *: *' -v p="$program" '
        { v[$1] = $2 }
        END {
            printf "%s: %s executions in %ds, %s paths, %s crashes, %s hangs\n",
                p, v["execs_done"], v["last_update"] - v["start_time"], v["corpus_count"],
                v["saved_crashes"] != "" ? v["saved_crashes"] : v["unique_crashes"],
                v["saved_hangs"] != "" ? v["saved_hangs"] : v["unique_hangs"]
        }' "$stats"
}

if [ $summary_only -eq 1 ]; then
    for program in "${programs[@]}"; do summarize "$program"; done
    exit 0
fi

for program in "${programs[@]}"; do
    case $program in cktfunc|cktevent) ;; *) echo "unknown program: $program" >&2; exit 2 ;; esac
done

if ! command -v afl-fuzz >/dev/null || ! command -v afl-clang-fast++ >/dev/null; then
    echo "Installing: afl++"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq afl++ >/dev/null
fi

# An instrumented build of its own, beside the ordinary one.
build=$root/build-fuzz
CC=afl-clang-fast CXX=afl-clang-fast++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCKT_SANITIZE=ON -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" cktfunc cktevent

# The sanitizers must end the process with a signal for AFL++ to see a crash.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1

pids=()
for program in "${programs[@]}"; do
    dir=$out/$program
    mkdir -p "$dir"
    # A previous campaign in the same folder is resumed.
    input="$root/tests/fuzz-seeds"
    [ -f "$dir/afl/default/fuzzer_stats" ] && input=-
    (
        afl-fuzz -i "$input" -o "$dir/afl" -m none -t 2000 -V $((minutes * 60)) \
            -- "$build/$program" >"$dir/afl.log" 2>&1 || true
        summarize "$program" >"$dir/summary.txt"
        cat "$dir/summary.txt"
    ) &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
