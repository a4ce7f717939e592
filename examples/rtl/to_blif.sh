#!/bin/sh
# Synthesises counter_fsm.v into counter_fsm.blif with Yosys: flattened,
# flip-flops lowered to plain rising-edge D flip-flops with initial values,
# logic mapped by ABC into covers of few inputs.
set -e
cd "$(dirname "$0")"
yosys -q -p 'read_verilog counter_fsm.v; synth -flatten -top counter_fsm; dfflegalize -cell $_DFF_P_ 01; abc; opt_clean; write_blif counter_fsm.blif'
