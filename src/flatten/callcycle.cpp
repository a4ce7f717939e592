#include "flatten/callcycle.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "flatten/callee.h"
#include "model/globals.h"

namespace {

struct Frame {
    network* nw;
    std::size_t next_gate;
    const gate* via;  // the call that entered this circuit
};

enum class Visit { open, done };

void report(const std::vector<Frame>& stack, std::size_t from, const gate* back)
{
    std::string path;
    for (std::size_t k = from + 1; k < stack.size(); ++k) path.append(stack[k].via->name()).push_back('.');
    path.append(back->name());
    std::fprintf(stderr, "NW %s calls itself through %s\n", stack[from].nw->name(), path.c_str());
    cktbad = 1;
}

}  // namespace

bool report_call_cycles(network* nw)
{
    std::unordered_map<const network*, Visit> seen{{nw, Visit::open}};
    std::unordered_set<const network*> reported;
    std::vector<Frame> stack{{nw, 0, nullptr}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next_gate == top.nw->gatelist.size()) {
            seen[top.nw] = Visit::done;
            stack.pop_back();
            continue;
        }
        const gate* g = top.nw->gatelist[top.next_gate++];
        network* callee = expandable_callee(g);
        if (!callee) continue;
        auto it = seen.find(callee);
        if (it == seen.end()) {
            seen.emplace(callee, Visit::open);
            stack.push_back({callee, 0, g});
        } else if (it->second == Visit::open && reported.insert(callee).second) {
            std::size_t from = 0;
            while (stack[from].nw != callee) ++from;
            report(stack, from, g);
        }
    }
    return !reported.empty();
}
