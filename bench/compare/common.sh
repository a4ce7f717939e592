# Helpers shared by the comparison scripts (sourced, not run).

# Both helpers run the command under the project's `runstat` tool ($bin must
# name the build folder) with the caller's redirections.

# timed VAR CMD...: stores the CPU seconds (user + system, the programs CMD
# starts included) in VAR, so that other load on the machine does not count.
# Returns CMD's status.
timed() {
    local _var=$1 _cpu _wall_s _mib _st=0
    shift
    measured _cpu _wall_s _mib 0 "$@" || _st=$?
    printf -v "$_var" '%s' "$_cpu"
    return $_st
}

# measured CPU_VAR WALL_VAR MIB_VAR LIMIT CMD...: runs CMD with a time limit
# of LIMIT seconds (0: none); stores CPU seconds, wall seconds and peak
# resident MiB. Returns CMD's status (124 after the time limit). Wall
# seconds have $wall_digits decimals (default 2).
measured() {
    local cpu_var=$1 wall_var=$2 mib_var=$3 limit=$4
    shift 4
    local _stats _status=0 _wall _user _sys _kib
    _stats=$(mktemp)
    "$bin/runstat" "$_stats" "$limit" "$@" || _status=$?
    read -r _wall _user _sys _kib < "$_stats"
    rm -f "$_stats"
    printf -v "$cpu_var" '%s' "$(awk -v u="$_user" -v s="$_sys" 'BEGIN { printf "%.3f", u + s }')"
    printf -v "$wall_var" "%.${wall_digits:-2}f" "$_wall"
    printf -v "$mib_var" '%s' "$(awk -v k="$_kib" 'BEGIN { printf "%.0f", k / 1024 }')"
    return $_status
}

# ratio A B: A / B with two decimals below 10, none above; "-" when either is missing.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        if (a == "" || b == "" || a == "-" || b == "-" || b + 0 == 0) { print "-"; exit }
        r = a / b
        if (r >= 10) printf "%.0f\n", r; else printf "%.2f\n", r
    }'
}

# rate COUNT SECONDS: vectors per second, rounded.
rate() {
    awk -v n="$1" -v s="$2" 'BEGIN { if (s + 0 <= 0) s = 0.001; printf "%.0f\n", n / s }'
}

# build_ours PROGRAM CIRCUIT DIR [OPTION]: copies $work/CIRCUIT.ckt into DIR;
# times the compiler alone (description on standard input), then the full
# run that also compiles the C file; prints "compiler_seconds c_compile_seconds".
build_ours() {
    local prog=$1 ckt=$2 dir=$3 t_comp t_all
    local opts=("${@:4}")
    mkdir -p "$dir"
    cp "$work/$ckt.ckt" "$dir/"
    cd "$dir"  # a subshell: called in a command substitution
    timed t_comp "$bin/$prog" "${opts[@]}" < "$ckt.ckt" > /dev/null 2> "$prog.err" ||
        die "$prog failed on $ckt.ckt: $(head -3 "$prog.err")"
    timed t_all "$bin/$prog" "${opts[@]}" "$ckt.ckt" > "$prog.log" 2>&1 ||
        die "$prog failed on $ckt.ckt: $(head -3 "$prog.log")"
    [ -x "$ckt" ] || die "$prog wrote no simulator for $ckt: $(head -5 "$prog.log")"
    echo "$t_comp $(awk -v a="$t_all" -v b="$t_comp" 'BEGIN { printf "%.3f", a - b }')"
}

# put_section TITLE FILE: FILE (a section that starts "## TITLE") replaces
# that section of docs/benchmarks.md, or goes before the reading of the
# figures when the page has none yet.
put_section() {
    python3 - "$root/docs/benchmarks.md" "$1" "$2" <<'PY'
import re, sys
page, title, section = open(sys.argv[1]).read(), sys.argv[2], open(sys.argv[3]).read()
old = re.search(r"^## " + re.escape(title) + r"\n.*?(?=^## )", page, re.S | re.M)
if old:
    page = page[:old.start()] + section + page[old.end():]
else:
    at = page.find("## Reading the figures")
    page = page[:at] + section + page[at:] if at >= 0 else page + "\n" + section
open(sys.argv[1], "w").write(page)
PY
}

# programs_at DIR [--compare]: sets bin to DIR (a --build value), or, when
# it is empty, builds the programs and runstat in build/ (with --compare,
# after installing what the comparisons need) and sets bin to that.
programs_at() {
    if [ -n "$1" ]; then
        bin=$1
        return
    fi
    [ "${2:-}" = --compare ] && "$root/tools/install-deps.sh" --compare
    "$root/tools/build.sh" programs runstat > /dev/null
    bin="$root/build"
}

die() {
    echo "compare: $*" >&2
    exit 1
}
