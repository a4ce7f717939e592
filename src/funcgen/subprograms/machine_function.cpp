#include <cstring>

#include "cgen/ctext.h"
#include "funcgen/calls.h"
#include "funcgen/subprograms/machine_paths.h"
#include "model/dictionary.h"
#include "model/space.h"

namespace funcgen {
namespace {

const std::string PATH_INDENT(9, ' ');

// The first value of the last network attribute named "clock".
const net* find_clock(const network* nw)
{
    const net* clock = nullptr;
    for (const attrhold* a = nw->attributes; a; a = a->next)
        if (a->name == "clock") clock = a->nets.empty() ? nullptr : a->nets.front();
    return clock;
}

// One switch over the states: the state's own outputs, then its paths.
// A machine with structural errors gets no paths (they may run in circles).
void state_switch(const AsmStates& s, const AsmPath& path, const char* selector)
{
    std::fprintf(path.out, "   switch (%s)\n   {\n", selector);
    for (std::size_t k = 0; k < s.states.size(); ++k) {
        const gate* state = s.states[k];
        if (path.mode == AsmMode::release)
            std::fprintf(path.out, "      /* state %s */\n", cgen::comment_text(item_label(state)).c_str());
        std::fprintf(path.out, "      case %d:\n      {\n", static_cast<int>(k));
        for (const net* n : item_nets(state)) {
            if (!n) continue;
            bool one = (path.mode == AsmMode::drive) != static_cast<bool>(n->flags & ACTIVE_LOW);
            std::fprintf(path.out, "\t %s = %d;\n", n->cname.c_str(), one ? 1 : 0);
        }
        if (!s.erroneous)
            for (int d = 0; d < state->output_count; ++d)
                write_net_paths(state->pins[state->input_count + d], PATH_INDENT, path);
        std::fputs("      }\n      break;\n", path.out);
    }
    std::fputs("   }\n", path.out);
}

}  // namespace

// Each call releases the outputs of the state active at the previous call,
// asserts those of the current state and follows its paths to the next.
void write_state_machine_function(network* nw, std::FILE* out)
{
    AsmStates s = number_states(nw);
    const bool own_state = !nw->cname.empty();
    std::string function, state_variable;
    if (own_state) {
        function = nw->cname;
        state_variable = "_v_" + nw->cname;
    } else {
        SpaceScope scope("asmcgen");
        function = usable_as_c_name(nw->name()) ? nw->name() : next_internal_name();
        state_variable = "current_state";
    }
    std::fprintf(out, "\n\nvoid %s(void)\n{\n", function.c_str());
    if (!own_state) std::fputs("   static int current_state=0;\n", out);
    std::fputs("   static int last_state=0;\n\n", out);

    AsmPath path{out, AsmMode::release, state_variable, find_clock(nw)};
    state_switch(s, path, "last_state");
    std::fprintf(out, "   last_state = %s;\n", state_variable.c_str());
    path.mode = AsmMode::drive;
    state_switch(s, path, state_variable.c_str());
    std::fputs("}\n", out);
}

}  // namespace funcgen
