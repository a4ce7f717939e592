// Nets with several drivers cannot be simulated by the threaded code: only
// the first driver's scheduling is ever reset, so another driver would
// splice or unlink the net's block from stale neighbours and corrupt the
// level lists. Such nets stop the run before anything is written.
#include <cstdio>

#include "eventgen/threaded.h"
#include "model/run_stop.h"

namespace eventgen {
void refuse_multiple_drivers(const network* nw)
{
    for (const net* n : nw->netlist) {
        if (n->output_count > 1) {
            std::fprintf(stderr, "NW %s, signal %s has more than one driver\n", nw->name(), n->name());
            stop_run(100);
        }
    }
}
}  // namespace eventgen
