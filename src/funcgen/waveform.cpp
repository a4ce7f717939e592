// Waveform dump of the functional simulator: every dumped net is read from
// its C variable (constants from their literal) after the network function.
#include "cgen/vcd.h"
#include "funcgen/funcgen.h"

namespace funcgen {

void write_waveform_support(network* nw, std::FILE* out)
{
    std::vector<cgen::VcdSignal> signals;
    for (const net* n : cgen::vcd_nets(nw)) signals.push_back({n->name(), n->width, n->cname});
    cgen::write_vcd_support(out, "cktfunc", nw->name(), signals);
}

}  // namespace funcgen
