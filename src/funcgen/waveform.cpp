// Waveform dump of the functional simulator: every dumped net is read from
// its C variable after the network function; constants need none.
#include "cgen/vcd.h"
#include "funcgen/funcgen.h"

namespace funcgen {
namespace {

// The type the net's variable is declared with.
cgen::VcdType variable_type(int width)
{
    if (width <= 8) return cgen::VcdType::uchar;
    if (width <= 16) return cgen::VcdType::ushort;
    return cgen::VcdType::word32;
}

}  // namespace

void write_waveform_support(network* nw, std::FILE* out)
{
    std::vector<cgen::VcdSignal> signals;
    for (const net* n : cgen::vcd_nets(nw)) {
        if (n->flags & (CZERO | CONE))
            signals.push_back(cgen::vcd_constant_signal(n->name(), n->width, !(n->flags & CZERO)));
        else
            signals.push_back({n->name(), n->width, n->cname, variable_type(n->width)});
    }
    cgen::write_vcd_support(out, "cktfunc", nw->name(), signals);
}

}  // namespace funcgen
