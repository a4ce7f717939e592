#include "model/program.h"

namespace {
constexpr ProgramTraits func_traits{
    Program::func, "cktfunc", {47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 47}, 1023, false};
constexpr ProgramTraits event_traits{
    Program::event, "cktevent", {0, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 46}, 8191, true};

const ProgramTraits* current = &event_traits;
}  // namespace

const ProgramTraits& program() { return *current; }
const TypeCodes& codes() { return current->codes; }
void select_program(Program which) { current = which == Program::func ? &func_traits : &event_traits; }
