// Values on fault-free nets that every test of a fault needs: the pin at
// the other value than the stuck one, the site's other inputs and the
// inputs of its dominating and/or gates off the fault's cone at their
// non-controlling values. A vector whose requirements already fix one of
// them the other way cannot take the fault.
#pragma once

#include <vector>

#include "testgen/circuit.h"

namespace testgen {

// A needed value as 2 * net + value.
using Need = int;

class NecessaryValues {
public:
    explicit NecessaryValues(const Circuit& c);
    std::vector<Need> of(const Fault& f);

private:
    const Circuit& c_;
    std::vector<char> in_cone_;
    std::vector<int> position_;
};

}  // namespace testgen
