#!/usr/bin/env bash
# Combines the reports of a fault simulator run in N slices (--slice 1/N,
# 2/N, ... N/N, given in that order) into the report of the unsliced run:
# slice K holds faults K, K+N, K+2N, ... of the list, so the lines are dealt
# back round-robin, and the coverage line is counted again.
#   merge_fault_slices.sh slice1.txt slice2.txt ... sliceN.txt
set -euo pipefail
if [ $# -lt 1 ]; then
    echo "usage: $0 slice1-report ... sliceN-report (in slice order)" >&2
    exit 2
fi
awk -v slices=$# '
    FNR == 1 { k++ }
    /^coverage [0-9]+\/[0-9]+ / { next }
    { line[k, ++count[k]] = $0 }
    END {
        for (i = 1; !done; i++)
            for (k = 1; k <= slices; k++) {
                if (i > count[k]) {
                    done = 1
                    break
                }
                print line[k, i]
                listed++
                if (line[k, i] ~ / detected [0-9]+$/) detected++
            }
        # stopped at line i - 1 of slice k: the slices before it end there,
        # the rest one line earlier
        for (j = 1; j <= slices; j++)
            if (count[j] != (j < k ? i - 1 : i - 2)) {
                print "merge_fault_slices: the reports are not the slices of one run, in order" > "/dev/stderr"
                exit 1
            }
        printf "coverage %d/%d %.1f%%\n", detected, listed, listed ? 100.0 * detected / listed : 0
    }' "$@"
