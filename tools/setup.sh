#!/usr/bin/env bash
# Fresh machine: installs what is missing, builds, and runs the bundled
# example: description -> simulator -> output vectors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"

work="$root/build/example"
mkdir -p "$work"
cp "$root/examples/adder.ckt" "$root/examples/adder.vec" "$work/"
cd "$work"
echo "== cktevent adder.ckt"
"$root/build/cktevent" -t adder.ckt
echo "== listing of the flattened circuit (adder.lis)"
cat adder.lis
echo "== ./adder < adder.vec"
./adder < adder.vec
