// Test generation for one vector with a SAT solver: the fault-free circuit
// is encoded on demand (only the nets a fault's miter needs); each fault
// adds a faulty copy of its fanout cone and a clause that some output in
// the cone differs, switched on by an activation literal. Faults are added
// one after another to the same solver: the first is the target, the
// following ones fill the vector's free inputs as far as they fit.
#pragma once

#include <cadical.hpp>
#include <memory>
#include <vector>

#include "testgen/circuit.h"
#include "testgen/necessary.h"
#include "testgen/simulate.h"

namespace testgen {

enum class Outcome { detected, untestable, aborted };

class VectorSearch {
public:
    // `fill`: the values of inputs no requirement sets, also the solver's
    // first choice for the others.
    VectorSearch(const Circuit& c, Vector fill);

    // Adds the fault's requirement to the vector under construction, with
    // at most `conflicts` solver conflicts (0: no limit). On `detected` the
    // requirement stays; otherwise it is dropped.
    Outcome add(const Fault& f, int conflicts);
    // The vector: inputs as the requirements set them, the others filled.
    Vector vector() const;
    // The parts of add: encodes the fault's miter and returns its
    // activation literal (0: no output can see the fault); tries the
    // requirements switched on by `acts` together, keeping them all on
    // success (solver result 10) and none otherwise; drops one.
    int encode(const Fault& f);
    int try_together(const std::vector<int>& acts, int conflicts);
    // Like try_together, but on success only the vector takes the model:
    // the requirements stay switchable, for `keep` to fix them later.
    int try_tentatively(const std::vector<int>& acts, int conflicts);
    void keep(const std::vector<int>& acts);
    void drop(int act) { clause({-act}); }
    // After a failed try: whether the requirement was among the ones the
    // solver needed to refute it.
    bool failed(int act) { return solver_->failed(act); }
    // Whether the kept requirements already fix one of the needed values
    // the other way (as far as the solver knows without search).
    bool contradicts(const std::vector<Need>& needs) const;
    // The solver's variables so far: a measure of the work one search costs.
    long variables() const { return vars_; }
    // Whether any requirement has been kept.
    bool empty() const { return kept_ == 0; }

private:
    int good(int net);
    int fresh() { return ++vars_; }
    void clause(std::initializer_list<int> lits);
    void clause(const std::vector<int>& lits);
    void define(const Op& op, int out, const std::vector<int>& in);
    int faulty_cone(const Fault& f);
    void require_dominators(int site, int act);

    const Circuit& c_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
    int vars_ = 0;
    int true_ = 0;  // a literal fixed true
    std::vector<int> good_;
    std::vector<int> faulty_;  // per net, during one fault's encoding
    std::vector<int> cone_ops_;
    std::vector<char> in_cone_;
    std::vector<int> position_;  // per cone net: its place in evaluation order
    // Scratch lists of the encoders, kept to spare an allocation per gate.
    std::vector<int> stack_, good_in_, cone_in_, cone_nets_, observed_, any_, order_;
    Vector fill_, model_;
    std::vector<int> input_of_;  // per net: its input number or -1
    int kept_ = 0;
};

}  // namespace testgen
