/*
 * Explains why some gates could not be ordered, by searching the graph that leads from each
 * pending gate to the pending gates reading its outputs. The search keeps its own stack of frames,
 * so a long chain of gates cannot exhaust the call stack. The first cycle met becomes one error
 * and its notes; if there is none, a single pending gate is reported instead.
 */
#include "check/loops.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "frontend/located_records.h"

namespace {

// fresh must stay first: state[g] creates a missing entry with value zero, which has to mean not
// yet visited.
enum class Visit { fresh, open, done };

// The pending gates that read an output of g.
std::vector<const gate*> successors(const gate* g, const std::function<bool(const gate*)>& pending)
{
    std::vector<const gate*> next;
    for (int i = 0; i < g->output_count; ++i) {
        // Output pins follow the input pins in the same array, and an output may have no net.
        const net* n = g->pins[g->input_count + i];
        if (!n) continue;
        for (int r = 0; r < n->input_count; ++r)
            if (pending(n->reader(r))) next.push_back(n->reader(r));
    }
    return next;
}

// Depth-first search without recursion; the gates of the first cycle met,
// in order along it.
std::vector<const gate*> find_cycle(const network* nw, const std::function<bool(const gate*)>& pending)
{
    std::map<const gate*, Visit> state;
    struct Frame {
        const gate* g;
        std::vector<const gate*> next;
        std::size_t at = 0;
    };
    for (const gate* root : nw->gatelist) {
        if (!pending(root) || state[root] != Visit::fresh) continue;
        std::vector<Frame> path{{root, successors(root, pending)}};
        state[root] = Visit::open;
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.at == top.next.size()) {
                state[top.g] = Visit::done;
                path.pop_back();
                continue;
            }
            // Copied out of the frame because the push_back below can reallocate path and leave
            // top dangling.
            const gate* g = top.next[top.at++];
            // An open gate is still on the path, so reaching it again closes a cycle. With path A,
            // B, C and C feeding B, the result is B, C; A only leads into the loop and is left
            // out.
            if (state[g] == Visit::open) {
                std::vector<const gate*> cycle;
                auto from = std::find_if(path.begin(), path.end(), [g](const Frame& f) { return f.g == g; });
                for (; from != path.end(); ++from) cycle.push_back(from->g);
                return cycle;
            }
            // Done gates are skipped: everything reachable from them was searched without meeting
            // a cycle.
            if (state[g] == Visit::fresh) {
                state[g] = Visit::open;
                path.push_back({g, successors(g, pending)});
            }
        }
    }
    return {};
}

std::string line_of(const gate* g) { return g->where.known() ? " (line " + std::to_string(g->where.line) + ")" : ""; }

}  // namespace

void report_gate_loop(const network* nw, const std::function<bool(const gate*)>& pending)
{
    std::vector<const gate*> cycle = find_cycle(nw, pending);
    if (cycle.empty()) {
        for (const gate* g : nw->gatelist)
            if (pending(g)) {
                report_gate(Severity::error, g, "no code for " + gate_words(g) + ": one of its inputs is never computed");
                return;
            }
        return;
    }
    std::string text = "loop of gates: ";
    for (const gate* g : cycle) text += gate_words(g) + line_of(g) + " -> ";
    text += "back to " + gate_words(cycle.front());
    report_gate(Severity::error, cycle.front(), text);
    // Starts at 1 because the error already sits at gate 0; a gate feeding itself gets no note.
    for (std::size_t i = 1; i < cycle.size(); ++i)
        report_gate(Severity::note, cycle[i], gate_words(cycle[i]) + " is on the loop");
}
