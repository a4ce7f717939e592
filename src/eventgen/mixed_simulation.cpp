/*
 * Decides whether a circuit can take the mixed simulation, plans its bit-parallel pass and writes
 * the C text that goes with the threaded code. Planning comes first and yields either a plan or
 * nothing; the writer then takes that plan, emits the word network and word pass, and adds the
 * cost constants and reach table ahead of the runtime text. The planner works on the same gate and
 * net records as the threaded code, so their marks, links and flags are saved around it.
 */
#include "eventgen/mixed_simulation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cgen/vectorio.h"
#include "eventgen/shadows.h"
#include "funcgen/bitparallel.h"
#include "model/globals.h"
#include "runtime/text.h"

namespace eventgen {
namespace {

bool takes_mixed_simulation(const network* top, const CodeOptions& options)
{
    // With count_gates the total is raised inside the threaded event routines, one gate input
    // event at a time.
    if (options.count_gates || options.readonly || top->io_count > 0 || top->output_count < 1) return false;
    for (const net* n : top->netlist)
        if (n->flags & (NO_CONNECT | ACTIVE_LOW)) return false;
    return funcgen::fits_bit_parallel(top);
}

// The planner schedules with the gates' marks and links, which hold the
// threaded code's numbering; they are put back afterwards.
class KeepMarks {
public:
    // Values are stored by position, so gatelist and netlist must keep their order and length
    // until the destructor runs.
    explicit KeepMarks(network* nw) : nw_(nw)
    {
        for (const gate* g : nw->gatelist) gates_.push_back({g->mark, g->next});
        for (const net* n : nw->netlist) nets_.push_back({n->mark, n->flags});
    }
    ~KeepMarks()
    {
        for (std::size_t i = 0; i < gates_.size(); ++i) {
            nw_->gatelist[i]->mark = gates_[i].mark;
            nw_->gatelist[i]->next = gates_[i].next;
        }
        for (std::size_t i = 0; i < nets_.size(); ++i) {
            nw_->netlist[i]->mark = nets_[i].mark;
            nw_->netlist[i]->flags = nets_[i].flags;
        }
    }
    KeepMarks(const KeepMarks&) = delete;
    KeepMarks& operator=(const KeepMarks&) = delete;

private:
    struct GateMarks {
        int mark;
        gate* next;
    };
    struct NetMarks {
        int mark;
        unsigned short flags;
    };
    network* nw_;
    std::vector<GateMarks> gates_;
    std::vector<NetMarks> nets_;
};

}  // namespace

void write_int_table(const char* type, const char* name, const char* size, const std::vector<long long>& values,
                     std::FILE* out)
{
    std::string text = std::string("static const ") + type + " " + name + "[" + size + "] = {";
    // A new line starts at every 16th value; the comma after the last one is valid in a C
    // initializer.
    for (std::size_t i = 0; i < values.size(); ++i) text += (i % 16 ? " " : "\n   ") + std::to_string(values[i]) + ",";
    // An empty list still gets one 0, so the braces are never empty.
    text += values.empty() ? "0};\n" : "\n};\n";
    std::fputs(text.c_str(), out);
}

std::vector<std::uint64_t> input_reach(const funcgen::BitPlan& plan)
{
    // Capping at each step keeps sums from overflowing when reconverging paths multiply.
    const std::uint64_t cap = plan.ops.size();
    std::vector<std::uint64_t> reach(static_cast<std::size_t>(plan.words), 0);
    // Operations come in dependency order: walking them backwards finishes
    // every output word's estimate before the operation's inputs take it.
    for (auto op = plan.ops.rbegin(); op != plan.ops.rend(); ++op) {
        // For a chain a to x to y of two operations, x gets 1 + 0 = 1, then a gets 1 + 1 = 2.
        std::uint64_t through = std::min(cap, 1 + reach[op->out]);
        for (int w : op->in) reach[w] = std::min(cap, reach[w] + through);
    }
    std::vector<std::uint64_t> per_input;
    for (int w : plan.inputs) per_input.push_back(reach[w]);
    return per_input;
}

std::optional<funcgen::BitPlan> plan_mixed_simulation(network* top, const CodeOptions& options)
{
    if (!takes_mixed_simulation(top, options)) return std::nullopt;
    // Destroyed after the returned plan is built, so the marks are back before the caller goes on.
    KeepMarks keep(top);
    return funcgen::plan_bit_parallel(top);
}

void write_mixed_simulation(network* top, const funcgen::BitPlan& plan, std::FILE* out, const CodeOptions& options)
{
    const funcgen::BitCode form = funcgen::code_form(plan);
    std::fputs("\n/* Batches whose input changes reach many gates: one bit-parallel pass */\n", out);
    funcgen::write_bit_network(plan, form, out);
    funcgen::write_word_pass(plan, form, out, options);
    // HY_SIMULATE takes the cname that write_function assigns, so that must have run before. The
    // count is at least 1 even for a plan without operations.
    std::fprintf(out, "#define HY_GATES %zuu\n#define HY_EVENT_COST 8u\n#define HY_SIMULATE %s\n",
                 std::max<std::size_t>(plan.ops.size(), 1), top->cname.c_str());
    std::vector<long long> reach;
    for (std::uint64_t r : input_reach(plan)) reach.push_back(static_cast<long long>(r));
    // One entry more than the inputs, so the table has an element even when there are none.
    write_int_table("uint64_t", "hy_reach", "BATCH_INPUTS + 1", reach, out);
    std::fputs(runtime::mixed_simulation, out);
    // --threads N: groups of batches on worker processes, each group's
    // toggles carried on from the group before.
    std::fputs("#define BW_CHAINED hy_group\n#define BW_RESUME hy_resume\n", out);
    std::fputs(runtime::batch_workers, out);
    std::fputs(runtime::mixed_workers, out);
}

}  // namespace eventgen
