// Fuzz target: the BLIF reader, gate mapper and description writer (what
// blif2ckt runs) on any input. Refusals are BLIF errors; anything else that
// escapes is a finding.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "blif/mapper.h"
#include "blif/reader.h"
#include "blif/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> notices;
    try {
        const blif::Design design = blif::read_design(in, notices);
        std::ostringstream out;
        blif::write_description(out, blif::map_design(design), "fuzz.blif");
    } catch (const blif::Error&) {
    }
    return 0;
}
