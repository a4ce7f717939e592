// Fuzz target: the -n preprocessing of a user's file in-process: the macro
// processor's expansion (its macro folder does not exist, so an include
// reads nothing), the stimulus preprocessor's split into a description and
// a driver file, and cktfunc on the description with the driver file as
// its main part (the driver conversion and run-time dictionary), into
// memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

#include "compile_in_memory.h"
#include "diag/source_text.h"
#include "macro_expand.h"
#include "stimulus_split.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream expanded;
    mexpand::Expander("/nonexistent-ckt-macro-folder", expanded, nullptr).expand(in, "fuzz.ckt", 0);

    source_reset("<stdin>");
    std::istringstream split_in(expanded.str());
    std::ostringstream description, driver;
    const bool use = stimulusprep::split_stimulus(split_in, description, driver);

    std::string driver_path;
    if (use) {
        char path[] = "/tmp/ckt-fuzz-driverXXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0) std::abort();
        const std::string text = driver.str();
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
        close(fd);
        driver_path = path;
    }
    compile_in_memory(description.str(), {}, Program::func, driver_path);
    if (use) unlink(driver_path.c_str());  // left where the run stopped before its conversion
    return 0;
}
