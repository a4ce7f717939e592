#!/usr/bin/env bash
# Writes the C text both programs generate for every example and ISCAS-85
# circuit in every mode into OUT (one file per circuit, program and mode,
# with the exit status and messages beside it), so that a change that must
# not alter the generated C can be checked with `diff -r` of two corpora.
#   tools/c_corpus.sh BUILD_DIR OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for b in "$root"/bench/iscas85/*.bench; do
    "$build/bench2ckt" "$b" > "$work/$(basename "$b" .bench).ckt"
done
cp "$root"/examples/*.ckt "$work/"

for f in "$work"/*.ckt; do
    name=$(basename "$f" .ckt)
    for program in cktfunc cktevent; do
        modes=("" -O -c -p -r -O\ -c -O\ -r)
        [ "$program" = cktfunc ] && modes+=(-F)
        for mode in "${modes[@]}"; do
            tag=${mode// /}
            file="$out/$name.$program${tag:+.$tag}"
            status=0
            # shellcheck disable=SC2086  # the mode is one or two words
            "$build/$program" $mode < "$f" > "$file.c" 2> "$file.err" || status=$?
            echo "$status" > "$file.status"
        done
    done
done
echo "c_corpus: $(ls "$out" | grep -c '\.c$') files in $out"
