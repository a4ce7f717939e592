// What a phase that stops the run leaves: the exit status it asks for (-1
// when it did not stop) and what it wrote on standard error.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "model/run_stop.h"

struct Stopped {
    int status = -1;
    std::string err;
};

template <class F>
Stopped run_until_stopped(F&& f)
{
    Stopped stopped;
    testing::internal::CaptureStderr();
    try {
        f();
    } catch (const RunStopped& r) {
        stopped.status = r.status;
    }
    stopped.err = testing::internal::GetCapturedStderr();
    return stopped;
}
