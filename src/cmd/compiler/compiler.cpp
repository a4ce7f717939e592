// The phases of both programs, in the order they run, and the loop that
// runs them. A phase returns a Status; the loop alone stops the run: it
// writes the phase's message, or "Specification error" after a phase that
// left a description error, and exits.
#include "cmd/compiler/compiler.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cgen/vcd.h"
#include "check/audit.h"
#include "cmd/compiler/compile.h"
#include "cmd/compiler/huge_pages.h"
#include "cmd/compiler/options.h"
#include "cmd/compiler/pendingfile.h"
#include "cmd/compiler/pipeline.h"
#include "cmd/compiler/status.h"
#include "diag/located.h"
#include "diag/source_text.h"
#include "flatten/classify_calls.h"
#include "flatten/expand.h"
#include "frontend/construct.h"
#include "frontend/dump.h"
#include "frontend/listing.h"
#include "frontend/parse.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/run_stop.h"
#include "model/space.h"
#include "statemachine/audits.h"

namespace {

// What the phases share: the options, the back end, the files and the top
// network once it is chosen.
struct RunContext {
    RunContext(const Options& options, const Backend& backend) : options(options), backend(backend) {}
    const Options& options;
    const Backend& backend;
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* listing = stderr;
    std::string cfile;  // empty when reading standard input: nothing is compiled
    std::string base;
    Preprocessed pre;   // preprocessing mode: the pipeline's files
    network* top = nullptr;
    bool fast = false;           // the fast simulator (or the fault simulator) is written
    bool faults = false;         // the fault simulator is written
    bool standard_main = false;  // the standard main program, not a driver file's
};

CodeOptions code_options(const Options& options)
{
    CodeOptions code;
    code.noprint = options.noprint;
    code.readonly = options.readonly;
    code.count_gates = options.count_gates;
    return code;
}

// A command line that test generation cannot take: the reason and the
// usage, exit status 2.
Status check_test_options(RunContext& run)
{
    if (!run.backend.generate_tests) return go_on();
    std::string reason = run.options.usage_error;
    if (reason.empty() && run.options.tests && !run.options.has_input) reason = "-A needs a file name";
    if (reason.empty()) return go_on();
    return stop(2, reason +
                       "\nusage: cktfunc -A [--slice K/N] [--conflicts N] [--seed N] [--fill N] [--random] [--stil] [--threads N] "
                       "[--merge FILE]... FILE\n");
}

// Located messages about the named input.
Status configure(RunContext& run)
{
    set_located_messages(true);
    read_crlf_as_lf(true);
    source_reset(run.options.has_input ? run.options.input : "<stdin>");
    return go_on();
}

// The input, the C file (under a temporary name until the run succeeds; a
// folder that refuses it stops the run before anything else is written),
// in preprocessing mode the pipeline's description, and the listing file.
Status open_files(RunContext& run)
{
    const Options& options = run.options;
    if (!options.has_input) {
        if (run.in == stdin && isatty(STDIN_FILENO))
            std::fprintf(stderr, "%s: reading the description from standard input (end it with Ctrl-D; --help for usage)\n",
                         program().name);
        if (options.output.empty()) return go_on();
    } else if (!options.preprocess && !(run.in = std::fopen(options.input.c_str(), "r"))) {
        return stop(100, "Can't open input file " + options.input + "\n");
    }
    run.base = options.output.empty() ? base_name(options.input) : options.output;
    if (!options.tests) {  // test generation writes its own files, no C
        run.cfile = run.base + ".c";
        run.out = open_pending(run.cfile);
        if (!run.out) return stop(100, "cannot create " + run.cfile + ": " + std::strerror(errno) + "\n");
    }
    if (!options.has_input) return go_on();
    if (options.preprocess) {
        if (Status status = run_pipeline(options.input, run.pre); status.next != Status::Next::go_on) return status;
        run.in = run.pre.in;
    }
    if (options.listing) {
        if (std::FILE* f = std::fopen((run.base + ".lis").c_str(), "w")) run.listing = f;
    }
    return go_on();
}

// Sizes the name index and the line places from the description's size
// when it is a file: one name per 16 bytes, one line per 8 (memory reserved
// and not used is never touched).
void reserve_for_description(std::FILE* in)
{
    struct stat st;
    if (fstat(fileno(in), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const auto size = static_cast<std::size_t>(st.st_size);
    dict_reserve(size / 16);
    source_reserve_lines(size / 8);
}

Status parse_description(RunContext& run)
{
    reserve_for_description(run.in);
    parse(run.in, 1);
    if (run.in != stdin) std::fclose(run.in);
    remove_description(run.pre);
    return go_on();
}

Status apply_wire_attributes(RunContext&)
{
    apply_wire_attributes_of_networks(nwhead);
    return go_on();
}

// Splits the parsed networks by kind, checks the state machines and takes
// the first hardware network as the top network.
Status select_top(RunContext& run)
{
    run.top = select_top_network(nwhead);
    if (!run.top) return stop(100, "Error, no circuits   _   Specification error\n");
    return go_on();
}

Status classify(RunContext& run)
{
    classify_calls(run.top);
    return go_on();
}

Status expand_calls(RunContext& run)
{
    expand(run.top);
    return go_on();
}

// Options -t and -d: the flattened top network in the language, and with
// -d its records.
Status write_listing_file(RunContext& run)
{
    if (!run.options.listing) return go_on();
    write_listing(run.top, run.listing);
    if (run.options.debug) dump_network(run.top, run.listing);
    if (run.listing != stderr) std::fclose(run.listing);
    return go_on();
}

Status audit_top(RunContext& run)
{
    audit(run.top, 0);
    return go_on();
}

// Option -A: test generation instead of a simulator; the run ends here.
Status generate_tests(RunContext& run)
{
    if (!run.options.tests || !run.backend.generate_tests) return go_on();
    if (!writes_standard_main(run.pre)) {
        std::fputs("Driver file not used: test generation writes no simulator\n", stderr);
        unlink(run.pre.driver.c_str());
    }
    run.backend.generate_tests(run.top, run.options.test_settings, run.base);
    return complete();
}

// The simulator without its main part. Fast mode needs a back end that has
// one. A driver file brings its own main part, written for the default
// code; the fault simulator brings its own main program and leaves a driver
// file unused. The back end gets the flags that change the C. Option -q
// (cktevent) ends the run here with exit status 100, keeping the threaded
// code.
Status write_simulator(RunContext& run)
{
    const Backend& backend = run.backend;
    run.faults = run.options.faults && backend.write_fault_simulator;
    run.fast = (run.options.fast && backend.write_fast_simulator) || run.faults;
    run.standard_main = writes_standard_main(run.pre);
    const bool fast_main = run.fast && run.standard_main;
    if (run.standard_main && !run.faults) cgen::write_vcd_usage(run.out);
    if (run.faults)
        backend.write_fault_simulator(run.top, run.out, code_options(run.options));
    else
        (fast_main ? backend.write_fast_simulator : backend.write_simulator)(run.top, run.out, code_options(run.options));
    if (run.options.profile) {
        commit_pending();
        return stop(100);
    }
    return go_on();
}

Status write_main(RunContext& run)
{
    const Backend& backend = run.backend;
    if (!run.faults)
        return write_main_part(run.pre, run.top, run.out,
                               run.fast && run.standard_main ? backend.write_fast_main_program
                                                             : backend.write_main_program,
                               code_options(run.options));
    if (!run.standard_main) {
        std::fputs("Driver file not used: the fault simulator has its own main program\n", stderr);
        unlink(run.pre.driver.c_str());
    }
    return go_on();
}

// The C file under its real name.
Status commit_c_file(RunContext& run)
{
    if (run.out == stdout) {
        std::fflush(stdout);
        return go_on();
    }
    if (!commit_pending()) return stop(100, "cannot create " + run.cfile + ": " + std::strerror(errno) + "\n");
    return go_on();
}

// The host C compiler on the C file; optimised in fast mode.
Status compile_c_file(RunContext& run)
{
    if (run.cfile.empty()) return go_on();
    if (run.options.preprocess) std::fputs("Doing C compilation\n", stderr);
    const bool large = run.top && needs_large_data(run.top->gatelist.size(), run.top->netlist.size());
    if (!run_command(compile_words(program(), run.cfile, run.base, run.fast, large)))
        return stop(100, "C compilation failed\n");
    return go_on();
}

struct Phase {
    Status (*run)(RunContext&);
    bool checks_errors;  // a description error left by the phase stops the run
};

// The phases in order.
const Phase phases[] = {
    {check_test_options, false},
    {configure, false},
    {open_files, false},
    {parse_description, true},
    {apply_wire_attributes, false},
    {select_top, false},
    {classify, false},
    {expand_calls, false},
    {write_listing_file, false},
    {audit_top, true},
    {generate_tests, true},
    {write_simulator, true},
    {write_main, true},
    {commit_c_file, false},
    {compile_c_file, false},
};

// The exit status of the run, its message written.
int run_phases(RunContext& run)
{
    for (const Phase& phase : phases) {
        Status status;
        try {
            status = phase.run(run);
        } catch (const RunStopped& stopped) {
            return stopped.status;  // its message is written
        }
        if (status.next == Status::Next::stop) {
            std::fputs(status.message.c_str(), stderr);
            return status.exit_status;
        }
        if (phase.checks_errors && cktbad) {
            std::fputs("Specification error\n", stderr);
            return 100;
        }
        if (status.next == Status::Next::complete) return 0;
    }
    return 0;
}

// Standard output stays unbuffered on a terminal, so that C text and
// messages interleave as written; into a file or pipe it is buffered, in
// large blocks (a million-gate C file is 140 MB: 4 KiB blocks made 35 000
// write calls).
// (glibc takes a buffer size only with the buffer itself.)
char stdout_buffer[text_buffer_size];

void set_stream_buffering()
{
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (isatty(STDOUT_FILENO))
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    else
        std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
}

// Ends the run. The records live until the process exits, so there is
// nothing to tear down: remove the files of an unfinished run, flush the
// streams and leave at once.
[[noreturn]] void finish(int status)
{
    discard_pending();
    remove_temporary_files();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

int run_compiler_on_text(std::FILE* in, std::FILE* out, const std::vector<std::string>& options_given, Program which,
                         const Backend& backend, const std::string& driver_file)
{
    select_program(which);
    std::vector<std::string> words{program().name};
    words.insert(words.end(), options_given.begin(), options_given.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const Options options = scan_options(static_cast<int>(words.size()), argv.data(), program());
    RunContext run(options, backend);
    run.in = in;
    run.out = out;
    if (!driver_file.empty()) {
        run.pre.active = true;
        run.pre.driver = driver_file;
    }
    return run_phases(run);
}

void run_compiler(int argc, char** argv, Program which, const Backend& backend)
{
    restart_with_huge_heap(argc, argv);
    select_program(which);
    install_space_handler();
    set_stream_buffering();
    const Options options = scan_options(argc, argv, program());
    RunContext run(options, backend);
    finish(run_phases(run));
}
