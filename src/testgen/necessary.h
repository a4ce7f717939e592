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

// The needed values of each fault of a list, found on first use.
class NeedsOf {
public:
    NeedsOf(const Circuit& c, const std::vector<Fault>& faults)
        : faults_(faults), necessary_(c), needs_(faults.size()), known_(faults.size(), 0)
    {
    }

    const std::vector<Need>& operator()(int f)
    {
        if (!known_[f]) {
            needs_[f] = necessary_.of(faults_[f]);
            known_[f] = 1;
        }
        return needs_[f];
    }

private:
    const std::vector<Fault>& faults_;
    NecessaryValues necessary_;
    std::vector<std::vector<Need>> needs_;
    std::vector<char> known_;
};

}  // namespace testgen
