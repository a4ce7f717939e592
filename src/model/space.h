// Exhausted memory. Every operation that allocates names itself with a
// SpaceScope; when an allocation fails the run stops with
// "Out of space in <operation>" and exit status 100.
#pragma once

class SpaceScope {
public:
    explicit SpaceScope(const char* operation);
    ~SpaceScope();
    SpaceScope(const SpaceScope&) = delete;
    SpaceScope& operator=(const SpaceScope&) = delete;

private:
    const char* saved_;
};

// The operation that is allocating now ("main" outside every scope).
const char* space_operation();

// Writes "Out of space in <operation>\n" and exits with status 100.
[[noreturn]] void out_of_space(const char* operation);

// Installs the handler that turns a failed allocation into out_of_space().
void install_space_handler();
