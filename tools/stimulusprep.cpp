// Stimulus preprocessor of the -n pipeline (installed as "driver", the
// name the pipeline's command line runs):
//     driver DRIVERFILE [LINEMAP] < input > description
// Copies the circuit description from standard input to standard output
// and turns the stimulus sections in it into DRIVERFILE (see
// stimulus_split.h). Exits with 0 exactly when DRIVERFILE has been written
// and is to be used.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cmd/compiler/usage.h"
#include "diag/located.h"
#include "diag/source_text.h"
#include "stimulus_split.h"

int main(int argc, char** argv)
{
    const ProgramUsage usage{"driver", "DRIVERFILE [LINEMAP] < INPUT > DESCRIPTION",
                             "Takes the stimulus section out of a description and writes it to DRIVERFILE as the "
                             "simulator's main part; used by cktfunc -n.",
                             {"LINEMAP    mexpand's line map: mistakes are also reported at the user's own lines",
                              "--help     print this help and exit", "--version  print the version and exit"}};
    check_arguments(usage, argc, argv);
    if (argc != 2 && argc != 3) refuse_usage(usage, "one driver file name and an optional line map are needed");
    // With a line map (see mexpand) mistakes are also reported at the
    // user's own lines.
    if (argc == 3) {
        set_located_messages(true);
        source_read_line_map(argv[2]);
    }
    std::ostringstream driver_file;
    const bool use = stimulusprep::split_stimulus(std::cin, std::cout, driver_file);
    std::cout.flush();
    if (!use) return 1;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << driver_file.str();
    out.close();
    return out ? 0 : 1;
}
