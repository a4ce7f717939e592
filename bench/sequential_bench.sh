#!/usr/bin/env bash
# Speed of cktevent, cktfunc and Icarus Verilog on a generated sequential
# netlist (bench/gen_seq_bench.py: GATES gates, FFS D flip-flops, 32
# inputs plus the clock that bench2ckt adds). Two vector sets: "random"
# (every data input random, clock 1) and "walk" (one input, the clock
# included, changes per vector). Checks that the three print the same
# output and prints CPU seconds (user + system) and vectors per CPU second.
#
#   bench/sequential_bench.sh [GATES FFS RANDOM_VECTORS WALK_VECTORS]
#   (default 5000 500 10000 100000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
gates=${1:-5000} ffs=${2:-500} nrandom=${3:-10000} nwalk=${4:-100000}
inputs=32
[ -x /usr/bin/time ] && command -v iverilog > /dev/null || "$root/tools/install-deps.sh" --compare
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 "$root/bench/gen_seq_bench.py" "$gates" "$ffs" "$inputs" > seq.bench
"$build/bench2ckt" seq.bench > seq.ckt
# The old-style C of the simulators makes gcc warn; keep that quiet.
"$build/cktevent" seq.ckt 2> cc.log || { cat cc.log >&2; exit 1; }
mv seq event_sim
"$build/cktfunc" seq.ckt 2> cc.log || { cat cc.log >&2; exit 1; }
mv seq func_sim
"$build/bench2v" seq.bench > seq.v
"$build/bench2v" --icarus seq.bench > seq_tb.v
iverilog -o seq.vvp seq_tb.v seq.v

python3 - "$inputs" "$nrandom" > random.vec <<'PY'
import random, sys
inputs, count = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(1)
for _ in range(count):
    print(" ".join(str(rng.getrandbits(1)) for _ in range(inputs)) + " 1")
PY
python3 "$root/bench/event_vectors.py" $((inputs + 1)) "$nwalk" walk > walk.vec

# cpu IN OUT CMD...: runs CMD on IN with its output in OUT; prints CPU seconds.
cpu() {
    local in=$1 out=$2
    shift 2
    /usr/bin/time -f "%U %S" -o time.txt "$@" < "$in" > "$out"
    awk '{ printf "%.2f", $1 + $2 }' time.txt
}
echo "netlist: $gates gates, $ffs flip-flops, $inputs inputs + clock"
printf '%-8s %8s %-9s %8s %12s\n' vectors count simulator cpu_s vectors/s
for set in random walk; do
    count=$([ $set = random ] && echo "$nrandom" || echo "$nwalk")
    for sim in cktevent cktfunc icarus; do
        case $sim in
            cktevent) t=$(cpu $set.vec $sim.out ./event_sim) ;;
            cktfunc) t=$(cpu $set.vec $sim.out ./func_sim) ;;
            icarus) t=$(cpu $set.vec $sim.out vvp -n seq.vvp) ;;
        esac
        cmp -s cktevent.out $sim.out || { echo "$sim prints other output than cktevent on $set" >&2; exit 1; }
        awk -v s=$set -v n="$count" -v m=$sim -v t="$t" \
            'BEGIN { printf "%-8s %8d %-9s %8.2f %12.0f\n", s, n, m, t, (t > 0 ? n / t : 0) }'
    done
done
