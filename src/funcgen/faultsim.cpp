// Option -F: the fault simulator. The circuit goes into the C text as
// tables (operations, readers of each net, the fault list); one fixed
// program runs them. Circuits without flip-flops take 64 vectors per word
// and follow each fault through the gates its effect reaches; circuits with
// flip-flops run 63 faulty machines and the fault-free one side by side in
// the bits of a word, one vector at a time.
#include <algorithm>
#include <string>

#include "cgen/ctext.h"
#include "cgen/vectorio.h"
#include "funcgen/faultplan.h"
#include "funcgen/funcgen.h"
#include "model/globals.h"
#include "runtime/text.h"

namespace funcgen {
namespace {

void write_numbers(const char* type, const char* name, const std::vector<int>& values, std::FILE* out)
{
    std::fprintf(out, "static const %s %s[%zu] = {", type, name, std::max<std::size_t>(values.size(), 1));
    for (std::size_t i = 0; i < values.size(); ++i) std::fprintf(out, "%s%d,", i % 16 ? "" : "\n", values[i]);
    std::fputs(values.empty() ? "0};\n" : "\n};\n", out);
}

int kind_code(FaultOpKind kind) { return static_cast<int>(kind); }

void write_tables(const FaultPlan& plan, std::FILE* out)
{
    std::vector<int> kind, invert, target, state, first, count, in, reader_first, readers;
    std::vector<std::vector<int>> read_by(plan.nets);
    for (std::size_t o = 0; o < plan.ops.size(); ++o) {
        const FaultOp& op = plan.ops[o];
        kind.push_back(kind_code(op.kind));
        invert.push_back(op.invert ? 1 : 0);
        target.push_back(op.out);
        state.push_back(op.state);
        first.push_back(static_cast<int>(in.size()));
        count.push_back(static_cast<int>(op.in.size()));
        for (int w : op.in) {
            in.push_back(w);
            if (read_by[w].empty() || read_by[w].back() != static_cast<int>(o)) read_by[w].push_back(static_cast<int>(o));
        }
    }
    first.push_back(static_cast<int>(in.size()));
    for (const std::vector<int>& r : read_by) {
        reader_first.push_back(static_cast<int>(readers.size()));
        readers.insert(readers.end(), r.begin(), r.end());
    }
    reader_first.push_back(static_cast<int>(readers.size()));
    std::vector<int> is_output(plan.nets, 0);
    for (int w : plan.outputs) is_output[w] = 1;

    std::fprintf(out, "#define FS_NETS %d\n#define FS_STATES %d\n#define FS_OPS %zu\n#define FS_INPUTS %zu\n",
                 std::max(plan.nets, 1), std::max(plan.states, 1), plan.ops.size(), plan.inputs.size());
    std::fprintf(out, "#define FS_OUTPUTS %zu\n#define FS_ONES %zu\n#define FS_FAULTS %zu\n", plan.outputs.size(),
                 plan.all_ones.size(), plan.faults.size());
    // Compiled with -DFS_PARALLEL_FAULTS, a circuit without flip-flops runs
    // the many-faults-per-word method too (to compare the two).
    std::fprintf(out, "#ifdef FS_PARALLEL_FAULTS\n#define FS_SEQUENTIAL 1\n#else\n#define FS_SEQUENTIAL %d\n#endif\n",
                 plan.states > 0 ? 1 : 0);
    write_numbers("unsigned char", "fs_kind", kind, out);
    write_numbers("unsigned char", "fs_invert", invert, out);
    write_numbers("int", "fs_target", target, out);
    write_numbers("int", "fs_state_of", state, out);
    write_numbers("int", "fs_first", first, out);
    write_numbers("int", "fs_count", count, out);
    write_numbers("int", "fs_in", in, out);
    write_numbers("int", "fs_reader_first", reader_first, out);
    write_numbers("int", "fs_readers", readers, out);
    write_numbers("unsigned char", "fs_is_output", is_output, out);
    write_numbers("int", "fs_input_net", plan.inputs, out);
    write_numbers("int", "fs_output_net", plan.outputs, out);
    write_numbers("int", "fs_ones", plan.all_ones, out);

    std::vector<int> fault_op, fault_slot, fault_value;
    std::fprintf(out, "static const char *const fs_fault_name[%zu] = {", std::max<std::size_t>(plan.faults.size(), 1));
    for (const StuckFault& f : plan.faults) {
        fault_op.push_back(f.op);
        fault_slot.push_back(f.slot);
        fault_value.push_back(f.value);
        std::string name = cgen::string_text(f.source->name()) + (f.output ? " o" : " i") + std::to_string(f.pin) +
                           (f.value ? " SA1" : " SA0");
        std::fprintf(out, "\n   \"%s\",", name.c_str());
    }
    std::fputs(plan.faults.empty() ? "0};\n" : "\n};\n", out);
    write_numbers("int", "fs_fault_op", fault_op, out);
    write_numbers("int", "fs_fault_slot", fault_slot, out);
    write_numbers("unsigned char", "fs_fault_value", fault_value, out);
}

}  // namespace

void write_fault_simulator(network* nw, std::FILE* out, const CodeOptions&)
{
    if (cktbad || !nw) return;
    FaultPlan plan = plan_faults(nw);
    if (cktbad) return;
    std::fputs("/* fault simulator: stuck-at faults on gate pins */\n", out);
    cgen::write_vector_io(out, nw);
    write_tables(plan, out);
    std::fputs(runtime::bit_transpose, out);
    std::fputs(runtime::fault_simulator, out);
}

}  // namespace funcgen
