#!/usr/bin/env bash
# Installs what building and testing need, with apt-get, when it is missing.
# With --compare also the simulators the comparison benchmark runs against
# (the test suite runs a small comparison) and Yosys, which the test of the
# Verilog RTL flow runs.
set -euo pipefail

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
command -v gcc >/dev/null || need+=(gcc)
command -v clang-16 >/dev/null || need+=(clang-16)
command -v flex >/dev/null || need+=(flex)
command -v bison >/dev/null || need+=(bison)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -e /usr/include/cadical.hpp ] || need+=(libcadical-dev)  # the SAT solver of test generation
[ -x /usr/bin/time ] || need+=(time)
# vcd2fst and fst2vcd check the waveform dumps of the simulators.
command -v vcd2fst >/dev/null || need+=(gtkwave)
command -v parallel >/dev/null || need+=(parallel)  # the fault-slice test
command -v python3 >/dev/null || need+=(python3)  # the include-cycle check
command -v gnuplot >/dev/null || need+=(gnuplot-nox)  # coverage curves and charts
if [ "${1:-}" = "--compare" ]; then
    command -v iverilog >/dev/null || need+=(iverilog)
    command -v verilator >/dev/null || need+=(verilator)
    command -v make >/dev/null || need+=(make)
    command -v yosys >/dev/null || need+=(yosys)  # the Verilog RTL flow test
fi

if [ ${#need[@]} -gt 0 ]; then
    echo "Installing: ${need[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi
