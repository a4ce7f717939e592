// What a phase of the compiler tells the phase loop: go on with the next
// phase, end the run successfully, or stop it with an exit status and the
// message that says why. Phases never end the process themselves.
#pragma once

#include <string>
#include <utility>

struct Status {
    enum class Next { go_on, complete, stop };
    Next next = Next::go_on;
    int exit_status = 0;
    std::string message;  // written to standard error when the run stops
};

inline Status go_on() { return {}; }

// The run has done all it was asked: exit status 0, unless the phase left
// a description error.
inline Status complete() { return {Status::Next::complete, 0, {}}; }

inline Status stop(int exit_status, std::string message = {})
{
    return {Status::Next::stop, exit_status, std::move(message)};
}
