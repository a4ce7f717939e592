// The fixed part of the fault simulator's C text: it runs the tables that
// the generator writes before it (operation kinds in FaultOpKind order).
#pragma once

namespace funcgen {
extern const char* const fault_program_text;
}
