// Upper-case names of the fault kinds 1..10, nullptr for any other code.
// Private to the listing and the dump.
#pragma once

inline const char* listed_fault_kind(int type)
{
    static const char* const names[] = {"SA0", "SA1", "WFN", "WIS", "MII",
                                        "EIS", "WIL", "SHO", "EIR", "WIR"};
    return type >= 1 && type <= 10 ? names[type - 1] : nullptr;
}
