// The C compilers a generated simulator must build under: clang-16 with its
// defaults and gcc with the errors of current compilers turned on. Tests
// build one generated file with each, run the simulators on the same vectors
// and compare their output with the default build's.
#pragma once

#include <string>
#include <vector>

#include "support/csim.h"

struct CCompiler {
    std::string name;                  // for messages
    std::vector<std::string> command;  // the compiler and its options
};

// gcc in C99 with GNU extensions, rejecting implicit int, implicit
// declarations, int/pointer mixing and a missing return value.
CCompiler strict_gcc();

// clang-16 with its defaults (which reject the same K&R forms).
CCompiler clang16();

// The run-time library's source, for building it with the same compiler.
std::string runtime_library_source();

// True when the compiler's first word runs (clang-16 may be missing on a
// machine that did not run tools/install-deps.sh).
bool compiler_available(const CCompiler& compiler);

// The compilers a test builds with: strict gcc, and clang-16 when
// `with_clang` holds.
std::vector<CCompiler> modern_compilers(bool with_clang);

// The builds an event-driven simulator must survive: gcc as cktevent runs
// it, strict gcc, gcc with optimisation and clang-16 with the strict flags.
std::vector<CCompiler> event_compilers();

// Builds `c_text` with every compiler of `compilers` (linking `libraries`
// after the source), runs each simulator on `vectors` and expects each to
// build (warnings allowed) and to print what `expected` printed, on
// both streams, with its exit status. A compiler that is not installed
// fails the test: CI installs all of them.
void expect_builds_alike(const std::string& label, const std::string& c_text, const std::string& vectors,
                         const RunResult& expected, const std::vector<CCompiler>& compilers,
                         const std::vector<std::string>& libraries = {});
