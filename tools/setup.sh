#!/usr/bin/env bash
# Fresh machine: installs what is missing, builds the programs (not the test
# suite), and runs the bundled example: description -> simulator -> output
# vectors, with both programs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" programs

work="$root/build/example"
rm -rf "$work"
mkdir -p "$work/event" "$work/func"
for kind in event func; do
    cp "$root/examples/adder.ckt" "$root/examples/adder.vec" "$work/$kind/"
done

cd "$work/event"
echo "== cktevent -t adder.ckt"
# gcc's warnings about the old-style C go to compile.log.
"$root/build/cktevent" -t adder.ckt 2> compile.log || { cat compile.log >&2; exit 1; }
echo "== the flattened circuit (adder.lis)"
cat adder.lis
echo "== ./adder < adder.vec   (cktevent simulator: sum,cout per vector)"
./adder < adder.vec | tee ../event.out

cd "$work/func"
echo "== cktfunc adder.ckt && ./adder < adder.vec"
"$root/build/cktfunc" adder.ckt 2> compile.log || { cat compile.log >&2; exit 1; }
./adder < adder.vec > ../func.out
if cmp -s ../event.out ../func.out; then
    echo "cktfunc simulator prints the same vectors."
else
    echo "cktfunc and cktevent simulators differ:" >&2
    diff ../event.out ../func.out >&2
    exit 1
fi
