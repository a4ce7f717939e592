// cktevent: writes an event-driven threaded-code simulator.
#include "cmd/driver/driver.h"
#include "eventgen/eventgen.h"

int main(int argc, char** argv)
{
    Backend backend;
    backend.makec = eventgen::makec;
    backend.genmain = eventgen::genmain;
    backend.fast_makec = eventgen::makec;
    backend.fast_genmain = eventgen::fast_genmain;
    return run_driver(argc, argv, Program::event, backend);
}
