// Placeholders until flattening and the audits land.
#include "asmrom/asmaudit.h"
#include "check/audit.h"
#include "flatten/expand.h"
#include "flatten/refine.h"

void asmaud1(network* list, network*& asm_list, network*& rest)
{
    asm_list = nullptr;
    rest = list;
}
void asmaud2(network*) {}
void memaud(network* list, network*& memory_list, network*& top)
{
    memory_list = nullptr;
    top = list;
}
void sgtype2(network*) {}
void expand(network*) {}
network* replicate(network*, gate*) { return nullptr; }
void audit(network*, int) {}
