#!/usr/bin/env bash
# The installed programs stand alone: the build installed into a temporary
# prefix, and the Debian package made by cpack and unpacked with dpkg-deb,
# each compile and run the examples from a folder outside the project with
# only the system's folders on PATH -- both programs on vectors, and the
# stimulus example through the preprocessing pipeline (-n), and the RTL
# example through Yosys and blif2ckt.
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
    for file in cktfunc cktevent mexpand arrayprep tableprep driver bench2ckt bench2v blif2ckt; do
        [ -x "$bin/$file" ] || fail "$label: no $bin/$file"
    done
    [ -f "$prefix/lib/ckt/libcktdriver.a" ] || fail "$label: no run-time library"
    [ -f "$prefix/include/ckt/cktdriver.h" ] || fail "$label: no run-time library header"
    [ -f "$prefix/share/doc/cktcompiler/README.md" ] || fail "$label: no README"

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
    grep -qx "$(cd "$prefix/lib/ckt" && pwd -P)/libcktdriver.a" cc.args ||
        { cat cc.args >&2; fail "$label: cktfunc does not link the installed library"; }
    cd "$work"
    echo "$label: examples pass"
}

check_tree "$work/prefix" prefix
check_tree "$work/unpacked/usr" deb
