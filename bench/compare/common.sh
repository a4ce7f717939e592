# Helpers shared by the comparison scripts (sourced, not run).

# timed VAR CMD...: runs CMD (with the caller's redirections) and stores its
# wall time in seconds in VAR. Returns CMD's status.
timed() {
    local var=$1
    shift
    local start=$EPOCHREALTIME status=0
    "$@" || status=$?
    local end=$EPOCHREALTIME
    printf -v "$var" '%s' "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')"
    return $status
}

# measured SECS_VAR MIB_VAR LIMIT CMD...: runs CMD under /usr/bin/time with a
# time limit of LIMIT seconds; stores wall seconds and peak resident MiB.
# Returns CMD's status (124 after the time limit).
measured() {
    local secs_var=$1 mib_var=$2 limit=$3
    shift 3
    local stats status=0
    stats=$(mktemp)
    /usr/bin/time -f '%e %M' -o "$stats" timeout "$limit" "$@" || status=$?
    local secs kib
    read -r secs kib < <(tail -n 1 "$stats")
    rm -f "$stats"
    printf -v "$secs_var" '%s' "$secs"
    printf -v "$mib_var" '%s' "$(awk -v k="$kib" 'BEGIN { printf "%.0f", k / 1024 }')"
    return $status
}

# ratio A B: A / B with two significant figures, "-" when either is missing.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        if (a == "" || b == "" || a == "-" || b == "-" || b + 0 == 0) { print "-"; exit }
        r = a / b
        if (r >= 10) printf "%.0f\n", r; else if (r >= 1) printf "%.1f\n", r; else printf "%.2f\n", r
    }'
}

# rate COUNT SECONDS: vectors per second, rounded.
rate() {
    awk -v n="$1" -v s="$2" 'BEGIN { if (s + 0 <= 0) s = 0.001; printf "%.0f\n", n / s }'
}

die() {
    echo "compare: $*" >&2
    exit 1
}
