#include "funcgen/subprograms/machine_paths.h"
#include "frontend/report.h"
#include "model/program.h"

namespace funcgen {

// A state ends the walk. An item is followed once per state; meeting it
// again while it is being followed means the path runs in a circle.
void walk_item(gate* item, AsmWalk& walk)
{
    if (item->type == codes().asm_state || item->mark == walk.state) return;
    if (item->mark == ASM_FOLLOWING) {
        report_error("ASM %s State %s is circular at %s\n", walk.network, walk.state_name, item_label(item));
        walk.erroneous = true;
    } else if (item->mark == ASM_UNREACHED) {
        item->mark = ASM_FOLLOWING;
        for (int k = 0; k < item->output_count; ++k) walk_net_readers(item->pins[item->input_count + k], walk);
        item->mark = walk.state;
    } else {
        report_error("ASM %s Item %s is in two states\n", walk.network, item_label(item));
        walk.erroneous = true;
    }
}

}  // namespace funcgen
