// Fuzz target: bench2ckt's conversion of an ISCAS .bench netlist on any
// input. Refusals are conversion errors; anything else that escapes is a
// finding.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "bench_to_ckt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        std::ostringstream out;
        bench2ckt::write_circuit(out, bench2ckt::read_bench(in), "fuzz");
    } catch (const bench2ckt::ConvertError&) {
    }
    return 0;
}
