#include "model/space.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
const char* current = "main";

void on_exhausted()
{
    out_of_space(current);
}
}  // namespace

SpaceScope::SpaceScope(const char* operation) : saved_(current) { current = operation; }
SpaceScope::~SpaceScope() { current = saved_; }

const char* space_operation() { return current; }

void out_of_space(const char* operation)
{
    std::fprintf(stderr, "Out of space in %s\n", operation);
    std::exit(100);
}

void install_space_handler() { std::set_new_handler(on_exhausted); }
