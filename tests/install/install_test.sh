#!/usr/bin/env bash
# The installed programs stand alone: the build installed into a temporary
# prefix, and the Debian package made by cpack and unpacked with dpkg-deb,
# each compile and run the examples from a folder outside the project with
# only the system's folders on PATH -- both programs on vectors, and the
# stimulus example through the preprocessing pipeline (-n), the RTL example
# through Yosys and blif2ckt -- and the commands of the installed README run
# as written there, with the tree's bin folder on PATH.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ckt-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log") ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/package/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
dpkg-deb -x "${debs[0]}" "$work/unpacked"
dpkg-deb -f "${debs[0]}" Depends | grep -q gcc || fail "the package does not depend on gcc"

# Runs the examples with the programs of one installed tree.
check_tree() {
    local prefix=$1 label=$2
    local bin=$prefix/bin examples=$prefix/share/doc/cktcompiler/examples
    for file in cktfunc cktevent bench2ckt bench2v blif2ckt ckt-random-vectors ckt-merge-fault-slices; do
        [ -x "$bin/$file" ] || fail "$label: no $bin/$file"
        "$bin/$file" --help > /dev/null || fail "$label: $file --help"
        "$bin/$file" --version | grep -q "^$file (cktcompiler) " || fail "$label: $file --version"
    done
    # The -n helpers are private to the compilers, out of the command folder.
    for file in mexpand arrayprep tableprep driver; do
        [ -x "$prefix/libexec/ckt/$file" ] || fail "$label: no $prefix/libexec/ckt/$file"
        [ -e "$bin/$file" ] && fail "$label: $file in $bin"
    done
    [ -f "$prefix/share/ckt/macros/fulladd.ckt" ] || fail "$label: no default macro folder"
    [ -f "$prefix/lib/ckt/libcktsignals.a" ] || fail "$label: no run-time library"
    [ -f "$prefix/include/ckt/cktsignals.h" ] || fail "$label: no run-time library header"
    [ -f "$prefix/share/doc/cktcompiler/README.md" ] || fail "$label: no README"
    "$bin/ckt-coverage-curve" --help > /dev/null || fail "$label: ckt-coverage-curve --help"

    local run=$work/run-$label
    mkdir -p "$run"
    cp -r "$examples/." "$run/"
    cd "$run"
    for example in ripple4 counter4; do
        for program in cktfunc cktevent; do
            [ "$program/$example" = cktevent/counter4 ] && continue
            rm -f "$example"
            env -u LIBDRIVER PATH=/usr/bin:/bin "$bin/$program" "$example.ckt" 2> compile.log ||
                { cat compile.log >&2; fail "$label: $program $example.ckt"; }
            ./"$example" < "$example.vec" > "$example.got"
            cmp -s "$example.got" "$example.out" || fail "$label: $program $example output differs"
        done
    done
    # The RTL example: Yosys (when installed) writes the BLIF again, then
    # blif2ckt and cktevent give the kept output.
    if command -v yosys > /dev/null; then
        rm -f rtl/counter_fsm.blif
        sh rtl/to_blif.sh || fail "$label: the example's Yosys script"
    fi
    "$bin/blif2ckt" rtl/counter_fsm.blif > rtl/counter_fsm.ckt || fail "$label: blif2ckt"
    (cd rtl && env -u LIBDRIVER PATH=/usr/bin:/bin "$bin/cktevent" counter_fsm.ckt 2> compile.log) ||
        { cat rtl/compile.log >&2; fail "$label: cktevent counter_fsm.ckt"; }
    rtl/counter_fsm < rtl/counter_fsm.vec | cmp -s - rtl/counter_fsm.out || fail "$label: counter_fsm output differs"

    rm -f stimulus
    env -u LIBDRIVER PATH=/usr/bin:/bin CADLIB=macros TEMPDIR= "$bin/cktfunc" -n stimulus.ckt 2> compile.log ||
        { cat compile.log >&2; fail "$label: cktfunc -n stimulus.ckt"; }
    grep -q "Can't run" compile.log && { cat compile.log >&2; fail "$label: a pipeline program was not found"; }
    ./stimulus > stimulus.got
    cmp -s stimulus.got stimulus.out || fail "$label: stimulus output differs"

    # The compile command names the library installed in this tree.
    mkdir -p fakecc
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/cc.args"\n' "$run" > fakecc/cc
    chmod +x fakecc/cc
    env -u LIBDRIVER PATH="$run/fakecc:/usr/bin:/bin" "$bin/cktfunc" ripple4.ckt 2> /dev/null
    grep -qx "$(cd "$prefix/lib/ckt" && pwd -P)/libcktsignals.a" cc.args ||
        { cat cc.args >&2; fail "$label: cktfunc does not link the installed library"; }
    readme_commands "$prefix" "$label"
    cd "$work"
    echo "$label: examples and README commands pass"
}

# The README's commands, taken from the installed README and run as written
# in a copy of the installed examples.
readme_commands() {
    local prefix=$1 label=$2
    local readme=$prefix/share/doc/cktcompiler/README.md run=$work/readme-$label
    mkdir -p "$run"
    cp -r "$prefix/share/doc/cktcompiler/examples/." "$run/"
    cd "$run"
    local path="$prefix/bin:/usr/bin:/bin" count=0 name command
    # The examples table: | `NAME.ckt` | what | `COMMAND` ... |
    while IFS=$'\t' read -r name command; do
        env -u LIBDRIVER -u CADLIB PATH="$path" TEMPDIR= bash -c "$command" > "$name.readme" 2> readme.log ||
            { cat readme.log >&2; fail "$label: README command failed: $command"; }
        cmp -s "$name.readme" "$name.out" || fail "$label: README command prints other output: $command"
        count=$((count + 1))
    done < <(sed -n 's/^| `\([a-z0-9]*\)\.ckt` | [^|]* | `\([^`]*\)`.*/\1\t\2/p' "$readme")
    [ "$count" -ge 8 ] || fail "$label: only $count example commands found in the README"
    # The fault-simulation walk-through: its "$ " lines in order; the
    # report ends with the coverage line the README shows.
    local walk expected
    walk=$(sed -n '/^## Fault simulation/,/^One line per fault/s/^    \$ //p' "$readme")
    expected=$(sed -n '/^## Fault simulation/,/^One line per fault/s/^    \(coverage .*\)/\1/p' "$readme")
    [ -n "$walk" ] && [ -n "$expected" ] || fail "$label: no fault-simulation walk-through in the README"
    env -u LIBDRIVER PATH="$path" bash -e -c "$walk" > walk.out 2> readme.log ||
        { cat readme.log >&2; fail "$label: the fault-simulation walk-through failed"; }
    [ "$(tail -n 1 walk.out)" = "$expected" ] || fail "$label: walk-through ends '$(tail -n 1 walk.out)', not '$expected'"
    # Its slices, merged by the installed merge step, give the same report.
    for k in 1 2 3 4; do ./c17 --slice $k/4 < c17.vec > slice$k.txt; done
    PATH="$path" ckt-merge-fault-slices slice1.txt slice2.txt slice3.txt slice4.txt > merged.txt ||
        fail "$label: ckt-merge-fault-slices"
    cmp -s merged.txt walk.out || fail "$label: merged slices differ from the single run"
}

check_tree "$work/prefix" prefix
check_tree "$work/unpacked/usr" deb
