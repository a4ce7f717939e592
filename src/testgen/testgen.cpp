/*
 * Runs test generation for a network, from the fault plan to the pattern files and the printed
 * report. generate_tests builds the circuit model, collapses the planned faults into classes and
 * generates vectors, starting from any merged ones. It then simulates the final set again, so that
 * the report's detections come from the vectors written and not from the generator's own
 * bookkeeping. A failed read or write sets cktbad and returns before the report.
 */
#include "testgen/testgen.h"

#include <ctime>
#include <functional>
#include <memory>

#include "funcgen/faultplan.h"
#include "model/globals.h"
#include "model/program.h"
#include "testgen/generate.h"
#include "testgen/patterns.h"

namespace testgen {
namespace {

// unique_ptr doesn't call its deleter on a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

PatternNames pattern_names(network* top, const Settings& settings)
{
    PatternNames names;
    names.circuit = top->name();
    for (int i = 0; i < top->input_count; ++i) names.inputs.push_back(top->inputs()[i]->name());
    for (int i = 0; i < top->output_count; ++i) names.outputs.push_back(top->outputs()[i]->name());
    for (const gate* g : top->gatelist)
        if (is_flipflop(g->type)) names.flipflops.push_back(g->name());
    names.how = "written by cktfunc -A, seed " + std::to_string(settings.seed);
    if (settings.slices > 1)
        names.how += ", slice " + std::to_string(settings.slice) + "/" + std::to_string(settings.slices);
    if (!settings.merge.empty()) names.how += ", merged from " + std::to_string(settings.merge.size()) + " files";
    return names;
}

// The factor 100.0 keeps the division in floating point: 1 of 3 gives 33.3%. A whole of zero gives
// 0.0% instead of a division by zero.
std::string percent(long part, long whole)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", whole ? 100.0 * part / whole : 0.0);
    return text;
}

// Each planned fault takes the verdict of its class, and faults of classes not chosen in this run
// are left out of both the lines and the totals. `first` and `run.outcome` are indexed by class,
// `plan.faults` and `class_of` by fault.
void print_report(const funcgen::FaultPlan& plan, const Collapsed& classes, const Generated& run,
                  const std::vector<long>& first, std::size_t vectors)
{
    long listed = 0, detected = 0, untestable = 0, aborted = 0, collapsed = 0;
    for (std::size_t t = 0; t < classes.targets.size(); ++t) collapsed += run.chosen[t];
    for (std::size_t i = 0; i < plan.faults.size(); ++i) {
        int t = classes.class_of[i];
        if (!run.chosen[t]) continue;
        const funcgen::StuckFault& f = plan.faults[i];
        const gate* g = f.source;
        // Pin numbers start at 1 and outputs follow the inputs in `pins`: with 3 inputs, input pin
        // 1 is index 0 and output pin 1 is index 3.
        const net* n = g->pins[f.output ? g->input_count + f.pin - 1 : f.pin - 1];
        std::printf("%s %s%d SA%d ", g->name(), f.output ? "o" : "i", f.pin, f.value);
        ++listed;
        // Simulation decides before the generator's outcome does, so a class that some vector
        // happens to detect counts as detected whatever its outcome says.
        if (first[t] >= 0) {
            std::printf("detected %ld", first[t]);
            ++detected;
        } else if (run.outcome[t] == Outcome::untestable) {
            std::fputs("untestable", stdout);
            ++untestable;
        } else {
            // A limit was reached, or (never by design) the final set lost
            // the class's detection: not proven either way.
            std::fputs("aborted", stdout);
            ++aborted;
        }
        std::printf(" net %s\n", n ? n->name() : "-");
    }
    std::printf("faults listed %ld\nfaults after collapsing %ld\ndetected %ld\nuntestable %ld\naborted %ld\n", listed,
                collapsed, detected, untestable, aborted);
    // Efficiency also credits faults proven untestable: with 200 listed, 180 detected and 10
    // untestable, coverage is 90.0% and efficiency 95.0%.
    std::printf("vectors %zu\nfault coverage %ld/%ld %s\nfault efficiency %ld/%ld %s\n", vectors, detected, listed,
                percent(detected, listed).c_str(), detected + untestable, listed,
                percent(detected + untestable, listed).c_str());
    std::printf("CPU seconds %.2f\n", static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
}

// False means the file could not be opened, and the message is then already printed. The file
// closes on return, after `write` has finished with it.
bool write_file(const std::string& name, const std::function<void(std::FILE*)>& write)
{
    File f(std::fopen(name.c_str(), "w"));
    if (!f) {
        std::fprintf(stderr, "Can't open output file %s\n", name.c_str());
        return false;
    }
    write(f.get());
    return true;
}

}  // namespace

void generate_tests(network* top, const Settings& settings, const std::string& base)
{
    funcgen::FaultPlan plan = funcgen::plan_faults(top, "Test generation");
    if (cktbad) return;
    Circuit c = build_circuit(plan);
    std::vector<Fault> faults;
    // Keeps the order of plan.faults, since the report looks up the class of planned fault i as
    // class_of[i].
    for (const funcgen::StuckFault& f : plan.faults) faults.push_back(model_fault(plan, c, f));
    Collapsed classes = collapse_faults(c, faults);

    std::vector<Vector> start;
    for (const std::string& file : settings.merge)
        if (!read_vectors(file, c, start)) {
            std::fprintf(stderr, "Can't read vectors from %s\n", file.c_str());
            cktbad = 1;
            return;
        }
    Generated run = generate(c, classes, settings, std::move(start));
    std::vector<long> first = first_detections(c, run.vectors, classes.targets);

    PatternNames names = pattern_names(top, settings);
    // Slice 2 of 4 writes to base.2, so slices of the same base don't overwrite each other's
    // files.
    std::string stem = settings.slices > 1 ? base + "." + std::to_string(settings.slice) : base;
    bool scan = c.states() > 0;
    bool written = scan ? write_file(stem + ".pat", [&](std::FILE* f) { write_scan_patterns(f, names, c, run.vectors); })
                        : write_file(stem + ".vec", [&](std::FILE* f) { write_vectors(f, names, run.vectors); });
    // A circuit with states gets STIL in any case, a combinational one only on request; neither
    // does if the first file failed.
    if (written && (scan || settings.stil))
        written = write_file(stem + ".stil", [&](std::FILE* f) { write_stil(f, names, c, run.vectors); });
    if (!written) {
        cktbad = 1;
        return;
    }
    print_report(plan, classes, run, first, run.vectors.size());
}

}  // namespace testgen
