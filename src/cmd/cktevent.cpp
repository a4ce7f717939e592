// cktevent: writes an event-driven threaded-code simulator.
#include "cmd/backends.h"

int main(int argc, char** argv) { run_compiler(argc, argv, Program::event, event_backend()); }
