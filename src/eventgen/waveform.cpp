// Waveform dump of the event-driven simulator. Nets have no variables of
// their own: a primary input is read from New[], a gate's output from the
// Value of its gate shadow, and a net that nothing drives keeps its
// initial value.
#include <string>

#include "cgen/vcd.h"
#include "eventgen/eventgen.h"

namespace eventgen {
namespace {

cgen::VcdSignal signal_of(const network* top, const net* n)
{
    for (int i = 0; i < top->input_count; ++i)
        if (top->netlist[i] == n) return {n->name(), n->width, "New[" + std::to_string(i) + "]", cgen::VcdType::ulong};
    if (n->output_count > 0)
        return {n->name(), n->width, "G[" + std::to_string(n->driver(0)->mark) + "].Value", cgen::VcdType::ulong};
    return cgen::vcd_constant_signal(n->name(), n->width, n->value != 0);
}

}  // namespace

void write_waveform_support(network* top, std::FILE* out)
{
    std::vector<cgen::VcdSignal> signals;
    for (const net* n : cgen::vcd_nets(top)) signals.push_back(signal_of(top, n));
    cgen::write_vcd_support(out, "cktevent", top->name(), signals);
}

}  // namespace eventgen
