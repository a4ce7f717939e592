#!/usr/bin/env bash
# Combines the reports of a fault simulator run in N slices (--slice 1/N,
# 2/N, ... N/N, given in that order) into the report of the unsliced run:
# slice K holds faults K, K+N, K+2N, ... of the list, so the lines are dealt
# back round-robin, and the coverage line is counted again.
#   merge_fault_slices.sh slice1.txt slice2.txt ... sliceN.txt
# Each report starts with the line "slice K/N of F faults, V vectors" that
# the simulator writes under --slice. The inputs are refused (exit 1, with
# the reason) unless they are the N slices of one run (same N, F and V), in
# order, each complete: its fault lines, all of them, then its coverage line.
set -euo pipefail
name=$(basename "$0")
if [ "${1:-}" = "--version" ]; then
    echo "$name (cktcompiler) 1.0.0"
    exit 0
fi
if [ $# -lt 1 ] || [ "${1:-}" = "--help" ]; then
    echo "usage: $name slice1-report ... sliceN-report (in slice order)" >&2
    [ "${1:-}" = "--help" ] && exit 0
    exit 2
fi
for file in "$@"; do
    if [ ! -r "$file" ]; then
        echo "$name: cannot read $file" >&2
        exit 1
    elif [ ! -s "$file" ]; then
        echo "$name: $file: empty, not a slice report" >&2
        exit 1
    fi
done
awk -v slices=$# -v name="$name" '
    function refuse(why) {
        print name ": " why > "/dev/stderr"
        failed = 1
        exit 1
    }
    # The checks of one finished report: its coverage line came last and
    # it holds as many fault lines as its slice has faults.
    function check_end(k, file) {
        if (!covered[k]) refuse(file ": incomplete, no coverage line at its end")
        want = total >= k ? int((total - k) / slices) + 1 : 0
        if (count[k] + 0 != want)
            refuse(file ": incomplete, " count[k] + 0 " fault lines where slice " k "/" slices " of " total " faults has " want)
    }
    FNR == 1 {
        if (k) check_end(k, file_of[k])
        k++
        file_of[k] = FILENAME
        if ($0 !~ /^slice [0-9]+\/[0-9]+ of [0-9]+ faults, [0-9]+ vectors$/)
            refuse(FILENAME ": not a slice report of a fault simulator (run it with --slice K/N)")
        split($2, part, "/")
        if (part[2] + 0 != slices)
            refuse(FILENAME ": slice " $2 " of " part[2] " slices, but " slices " reports were given")
        if (part[1] + 0 != k)
            refuse(FILENAME ": slice " $2 " given in place " k "; give the reports in slice order")
        if (k == 1) {
            total = $4 + 0
            vectors = $6 + 0
        } else if ($4 + 0 != total || $6 + 0 != vectors) {
            refuse(FILENAME ": from another run (" $4 " faults, " $6 " vectors; " file_of[1] " has " total \
                   " faults, " vectors " vectors)")
        }
        next
    }
    covered[k] { refuse(FILENAME ": text after the coverage line") }
    /^coverage [0-9]+\/[0-9]+ [0-9.]+%$/ { covered[k] = 1; next }
    / (detected [0-9]+|undetected)$/ { line[k, ++count[k]] = $0; next }
    { refuse(FILENAME ": line " FNR " is not a fault line: " $0) }
    END {
        if (failed) exit 1
        check_end(k, file_of[k])
        for (i = 1; ; i++) {
            for (j = 1; j <= slices; j++) {
                if (i > count[j]) break
                print line[j, i]
                listed++
                if (line[j, i] ~ / detected [0-9]+$/) detected++
            }
            if (j <= slices) break
        }
        printf "coverage %d/%d %.1f%%\n", detected, listed, listed ? 100.0 * detected / listed : 0
    }' "$@"
