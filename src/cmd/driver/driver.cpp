// The phase sequence shared by both programs.
#include "cmd/driver/driver.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cgen/vcd.h"
#include "check/audit.h"
#include "diag/located.h"
#include "diag/source_text.h"
#include "cmd/driver/compile.h"
#include "cmd/driver/options.h"
#include "cmd/driver/pendingfile.h"
#include "cmd/driver/pipeline.h"
#include "flatten/classify_calls.h"
#include "flatten/expand.h"
#include "frontend/construct.h"
#include "frontend/dump.h"
#include "frontend/listing.h"
#include "frontend/parse.h"
#include "model/globals.h"
#include "model/space.h"
#include "statemachine/audits.h"

namespace {

// Ends the run. The records live until the process exits, so there is
// nothing to tear down: flush the streams and leave at once.
[[noreturn]] void finish(int status)
{
    discard_pending();
    std::fflush(nullptr);
    std::_Exit(status);
}

[[noreturn]] void stop(const char* message)
{
    std::fputs(message, stderr);
    finish(100);
}

void stop_if_bad()
{
    if (cktbad) stop("Specification error\n");
}

// Standard output stays unbuffered on a terminal, so that C text and
// messages interleave as written; into a file or pipe it is buffered.
void set_stream_buffering()
{
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IONBF, 0);
}

struct Streams {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* listing = stderr;
    std::string cfile;  // empty when reading standard input: nothing is compiled
    std::string base;
    Preprocessed pre;   // preprocessing mode: the pipeline's files
};

// The C file goes under a temporary name until the run succeeds; a folder
// that refuses it stops the run before anything else is written.
std::FILE* create_c_file(const std::string& path)
{
    std::FILE* f = open_pending(path);
    if (!f) {
        std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        std::exit(100);
    }
    return f;
}

Streams open_streams(const Options& options)
{
    Streams s;
    if (!options.has_input) {
        if (isatty(STDIN_FILENO))
            std::fprintf(stderr, "%s: reading the description from standard input (end it with Ctrl-D; --help for usage)\n",
                         program().name);
        if (options.output.empty()) return s;
    } else if (!options.preprocess && !(s.in = std::fopen(options.input.c_str(), "r"))) {
        std::fprintf(stderr, "Can't open input file %s\n", options.input.c_str());
        std::exit(100);
    }
    s.base = options.output.empty() ? base_name(options.input) : options.output;
    if (!options.tests) {  // test generation writes its own files, no C
        s.cfile = s.base + ".c";
        s.out = create_c_file(s.cfile);
    }
    if (!options.has_input) return s;
    if (options.preprocess) {
        s.pre = run_pipeline(options.input);
        s.in = s.pre.in;
    }
    if (options.listing) {
        if (std::FILE* f = std::fopen((s.base + ".lis").c_str(), "w")) s.listing = f;
    }
    return s;
}

// Splits the parsed networks by kind, checks the state machines and
// returns the top network: the first hardware network.
network* select_top()
{
    network* asm_list = nullptr;
    network* rest = nullptr;
    network* memory_list = nullptr;
    network* top = nullptr;
    split_state_machines(nwhead, asm_list, rest);
    for (network* nw = asm_list; nw; nw = nw->next) check_state_machine(nw);
    split_memories(rest, memory_list, top);
    return top;
}

// A command line that test generation cannot take: the reason and the
// usage, exit status 2.
void check_test_options(const Options& options, const Backend& backend)
{
    if (!backend.generate_tests) return;
    std::string reason = options.usage_error;
    if (reason.empty() && options.tests && !options.has_input) reason = "-A needs a file name";
    if (reason.empty()) return;
    std::fprintf(stderr, "%s\nusage: cktfunc -A [--slice K/N] [--conflicts N] [--seed N] [--fill N] [--random] [--stil] [--merge FILE]... FILE\n",
                 reason.c_str());
    finish(2);
}

}  // namespace

int run_driver(int argc, char** argv, Program which, const Backend& backend)
{
    select_program(which);
    install_space_handler();
    set_stream_buffering();

    const Options options = scan_options(argc, argv, program());
    check_test_options(options, backend);
    noprint = options.noprint;
    readonly = options.readonly;
    count_gates = options.count_gates;
    profile = options.profile;
    debug = options.debug;

    set_located_messages(true);
    read_crlf_as_lf(true);
    source_reset(options.has_input ? options.input : "<stdin>");
    Streams streams = open_streams(options);

    parse(streams.in, 1);
    if (streams.in != stdin) std::fclose(streams.in);
    remove_description(streams.pre);
    stop_if_bad();

    apply_wire_attributes_of_networks(nwhead);
    network* top = select_top();
    if (!top) stop("Error, no circuits   _   Specification error\n");

    classify_calls(top);
    expand(top);

    if (options.listing) {
        write_listing(top, streams.listing);
        if (options.debug) dump_network(top, streams.listing);
        if (streams.listing != stderr) std::fclose(streams.listing);
    }

    audit(top, 0);
    stop_if_bad();

    if (options.tests && backend.generate_tests) {
        if (!writes_standard_main(streams.pre)) {
            std::fputs("Driver file not used: test generation writes no simulator\n", stderr);
            unlink(streams.pre.driver.c_str());
        }
        backend.generate_tests(top, options.test_settings, streams.base);
        stop_if_bad();
        finish(0);
    }

    // Fast mode needs a back end that has one. A driver file brings its own
    // main part, written for the default code; the fault simulator brings
    // its own main program and leaves a driver file unused.
    const bool faults = options.faults && backend.write_fault_simulator;
    const bool fast = (options.fast && backend.write_fast_simulator) || faults;
    const bool standard_main = writes_standard_main(streams.pre);
    const bool fast_main = fast && standard_main;
    if (standard_main && !faults) cgen::write_vcd_usage(streams.out);
    if (faults)
        backend.write_fault_simulator(top, streams.out);
    else
        (fast_main ? backend.write_fast_simulator : backend.write_simulator)(top, streams.out);
    if (profile) {
        commit_pending();  // the threaded code is what -q asks for
        finish(100);
    }
    stop_if_bad();

    if (faults) {
        if (!standard_main) {
            std::fputs("Driver file not used: the fault simulator has its own main program\n", stderr);
            unlink(streams.pre.driver.c_str());
        }
    } else {
        write_main_part(streams.pre, top, streams.out, fast_main ? backend.write_fast_main_program : backend.write_main_program);
    }
    if (cktbad) stop("Specification error\n");
    if (streams.out != stdout) {
        if (!commit_pending()) {
            std::fprintf(stderr, "cannot create %s: %s\n", streams.cfile.c_str(), std::strerror(errno));
            finish(100);
        }
    } else {
        std::fflush(stdout);
    }

    if (!streams.cfile.empty()) {
        if (options.preprocess) std::fputs("Doing C compilation\n", stderr);
        if (!run_command(compile_words(program(), streams.cfile, streams.base, fast)))
            stop("C compilation failed\n");
    }
    finish(0);
}
