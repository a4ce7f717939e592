#pragma once

// The command-line flags that change the generated C, handed to the back
// ends.
struct CodeOptions {
    bool noprint = false;      // -p: the main program prints no output vectors
    bool readonly = false;     // -r: the main program only reads vectors
    bool count_gates = false;  // -c (cktevent): the simulator counts gate evaluations
};
