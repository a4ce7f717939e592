// A phase that cannot go on after an error it has reported (a gate loop in
// cktevent, a type it cannot simulate, an over-long token) stops the run by
// throwing RunStopped. The compiler's phase loop ends the run with its exit
// status and prints nothing more; a caller that runs the phases in-process
// (a fuzz target, a test) catches it and goes on.
#pragma once

struct RunStopped {
    int status;
};

[[noreturn]] inline void stop_run(int status) { throw RunStopped{status}; }
