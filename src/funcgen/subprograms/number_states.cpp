#include "funcgen/subprograms/machine_paths.h"
#include "frontend/report.h"
#include "model/program.h"
#include "statemachine/netname.h"

namespace funcgen {

const char* item_label(const gate* item)
{
    if (item->input_count > 0 && !item->pins.empty() && item->pins.front()) return item->pins.front()->name();
    return item->name();
}

const std::vector<net*>& item_nets(const gate* item)
{
    static const std::vector<net*> none;
    return item->attributes ? item->attributes->nets : none;
}

AsmStates number_states(network* nw)
{
    const char* name = audit_name(nw);
    AsmStates result;
    for (gate* g : nw->gatelist) g->mark = ASM_UNREACHED;
    for (gate* g : nw->gatelist) {
        if (g->type != codes().asm_state) continue;
        g->mark = static_cast<int>(result.states.size());
        result.states.push_back(g);
        AsmWalk walk{g->mark, name, g->name()};
        for (int k = 0; k < g->output_count; ++k) walk_net_readers(g->pins[g->input_count + k], walk);
        result.erroneous |= walk.erroneous;
    }
    for (gate* g : nw->gatelist) {
        if (g->mark == ASM_UNREACHED) {
            report_error("ASM %s Item %s is unreachable\n", name, item_label(g));
            result.erroneous = true;
        }
    }
    if (result.states.empty()) {
        report_error("ASM %s has no states\n", name);
        result.erroneous = true;
    }
    return result;
}

}  // namespace funcgen
