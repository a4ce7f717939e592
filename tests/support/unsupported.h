// Descriptions that the fault simulator and the test generator refuse:
// each holds one gate beyond one-bit simple gates and plain flip-flops.
#pragma once

#include <string>
#include <vector>

struct UnsupportedCircuit {
    const char* what;
    std::string text;
    const char* gate;  // the gate the refusal names
};

inline std::vector<UnsupportedCircuit> unsupported_circuits()
{
    return {
        {"flip-flop with set", " circuit t\n inputs d, c, cn, s\n outputs q\n and (d,c),x\nff: dff2 (x,c,cn,s),q\n endcircuit\n", "ff"},
        {"word gate", " circuit t\n inputs a, b\n outputs y\n wire a, width=4\n wire b, width=4\n wire y, width=4\n"
                      "wide: and (a,b),y\n endcircuit\n", "wide"},
    };
}
