// Gate mapping of BLIF models. Every signal's value is a literal: a node
// (net) and whether it is complemented. Covers are processed in
// topological order, so their inputs' literals are known when they are
// mapped; literals become nets only where a gate, port or call needs them.
#include "blif/mapper.h"

#include "frontend/vocab.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace blif {
namespace {

// Negative, so it cannot meet a node number, which is an index into Circuit::names.
constexpr int constant_node = -1;  // the constant 0; complemented, 1

// A value with its polarity. Complementing only flips the flag, so a chain of inverters in the
// BLIF text costs nothing until net() is asked for a real net.
struct Lit {
    int node = constant_node;
    bool neg = false;
    Lit operator~() const { return {node, !neg}; }
    // Orders by node first, then plain before complemented. simplify() needs cubes sorted this way
    // for std::includes, and exclusive() pairs literals by position.
    bool operator<(const Lit& o) const { return node != o.node ? node < o.node : neg < o.neg; }
    bool operator==(const Lit& o) const { return node == o.node && neg == o.neg; }
};

// What the circuits of already mapped models offer to their callers.
struct Interface {
    const Model* model = nullptr;
    std::string circuit;               // the circuit's name, not a gate type word
    std::vector<std::string> outputs;  // the BLIF outputs, without repeats
    bool clocked = false;              // has the added clock as last input
};

enum class Op { conj, disj };

// Maps one model. The object serves one call of map(), which moves the circuit out, and `done`
// must already hold the interface of each model called.
class ModelMapper {
public:
    ModelMapper(const Model& m, const std::map<std::string, Interface>& done) : m_(m), done_(done) {}

    // The order matters. Inputs and latch outputs get nodes first, because covers read them and a
    // path through a latch must not count as a loop. Latch data and ports are looked up after
    // map_in_order() has given covers and calls their values. Inverters are folded once the
    // readers of each net are known.
    Circuit map(Interface& interface)
    {
        out_.name = m_.name;
        collect_drivers();
        check_reads();
        for (const std::string& in : m_.inputs) {
            const int n = node(in);
            out_.inputs.push_back(n);
            value_[in] = {n, false};
        }
        // A latch with initial value 1 stores the complement: q gets a net q$n, and the value of q
        // is that node complemented. The other initial values store the signal itself.
        for (const Latch& l : m_.latches) {
            const int n = node(l.init == 1 ? fresh(l.output + "$n") : l.output);
            value_[l.output] = {n, l.init == 1};
        }
        map_in_order();
        for (const Latch& l : m_.latches) map_latch(l);
        map_outputs(interface);
        absorb_inverters();
        list_aliases();
        // Comes after the BLIF inputs, since map_call() passes a clocked callee its clock as the
        // last input. Latches and calls may create it during mapping, so it is tested late.
        if (clock_ >= 0) out_.inputs.push_back(clock_);
        interface.clocked = clock_ >= 0;
        return std::move(out_);
    }

private:
    // ---- signals, drivers and reads ----

    void drive(const std::string& signal, int line)
    {
        const auto [it, fresh_signal] = driver_line_.emplace(signal, line);
        if (!fresh_signal)
            throw Error(line, "signal " + signal + " is driven twice (also at line " + std::to_string(it->second) + ")");
        taken_.insert(signal);
    }

    void collect_drivers()
    {
        for (const std::string& in : m_.inputs) drive(in, m_.inputs_line);
        for (const Latch& l : m_.latches) drive(l.output, l.line);
        for (const Cover& c : m_.covers) drive(c.output, c.line);
        for (const Call& c : m_.calls) {
            const auto it = done_.find(c.model);
            if (it == done_.end()) throw Error(c.line, "unknown model " + c.model);
            const Model& callee = *it->second.model;
            std::set<std::string> bound;
            for (const auto& [formal, actual] : c.bindings) {
                const bool is_in = std::count(callee.inputs.begin(), callee.inputs.end(), formal) > 0;
                const bool is_out = std::count(callee.outputs.begin(), callee.outputs.end(), formal) > 0;
                if (!is_in && !is_out) throw Error(c.line, "model " + c.model + " has no port " + formal);
                if (!bound.insert(formal).second) throw Error(c.line, "port " + formal + " is bound twice");
                if (is_out && !is_in) drive(actual, c.line);
            }
            // Each callee input needs an actual signal, while an output may stay unbound;
            // map_call() then gives it a net of its own.
            for (const std::string& in : callee.inputs)
                if (!bound.count(in)) throw Error(c.line, "input " + in + " of model " + c.model + " is not bound");
        }
    }

    void need(const std::string& signal, int line) const
    {
        if (!driver_line_.count(signal)) throw Error(line, "signal " + signal + " is read but never driven");
    }

    // Must pass before mapping begins, since the later value_.at() lookups take it for granted
    // that each signal read has a driver.
    void check_reads() const
    {
        for (const Cover& c : m_.covers)
            for (const std::string& in : c.inputs) need(in, c.line);
        for (const Latch& l : m_.latches) {
            need(l.input, l.line);
            if (!l.control.empty()) need(l.control, l.line);
        }
        for (const Call& c : m_.calls)
            for (const std::string& actual : call_inputs(c)) need(actual, c.line);
        for (const std::string& o : m_.outputs) need(o, m_.outputs_line);
    }

    // The actual signals of a call's inputs, in the callee's input order.
    std::vector<std::string> call_inputs(const Call& c) const
    {
        // collect_drivers() has already checked that the model is known and each input bound once,
        // so the result holds one actual per callee input.
        const Model& callee = *done_.at(c.model).model;
        std::vector<std::string> actuals;
        for (const std::string& in : callee.inputs)
            for (const auto& [formal, actual] : c.bindings)
                if (formal == in) actuals.push_back(actual);
        return actuals;
    }

    // ---- nodes and names ----

    int node(const std::string& name)
    {
        // Node numbers are positions in out_.names, so entries are appended and never removed,
        // even when absorb_inverters() leaves a net without a driver.
        std::string net = name;
        // A double quote cannot be written in a name; a name ending in ".l"
        // would make an active-low net.
        if (name.find('"') != std::string::npos)
            net = fresh("renamed");
        else if (active_low(name))
            net = fresh(name + "$");
        taken_.insert(net);
        out_.names.push_back(net);
        return static_cast<int>(out_.names.size()) - 1;
    }

    // A name no BLIF signal and no generated net has: base, else base$1, ...
    std::string fresh(const std::string& base)
    {
        std::string name = base;
        // With t and t$1 taken, base t gives t$2. The result is reserved at once, so two calls
        // with the same base differ even before either becomes a node.
        for (int k = 1; taken_.count(name); ++k) name = base + "$" + std::to_string(k);
        taken_.insert(name);
        return name;
    }

    // The net holding a literal: constants and inverters are made on demand.
    int net(Lit l)
    {
        if (l.node == constant_node) {
            int& constant = l.neg ? one_ : zero_;
            if (constant < 0) {
                constant = node(fresh(l.neg ? "$one" : "$zero"));
                (l.neg ? out_.ones : out_.zeros).push_back(constant);
            }
            return constant;
        }
        if (!l.neg) return l.node;
        auto it = inverter_.find(l.node);
        if (it != inverter_.end()) return it->second;
        // If a BLIF signal is just this complement, the inverter's net takes that signal's name;
        // otherwise it is named after the node, as in a$not.
        const auto hint = inverter_name_.find(l.node);
        const int n = node(hint != inverter_name_.end() ? hint->second : fresh(out_.names[l.node] + "$not"));
        out_.gates.push_back({"not", "", {l.node}, {n}});
        inverter_.emplace(l.node, n);
        return n;
    }

    // One gate of the given operation over the literals, complemented when
    // `invert`; a single literal needs no gate. Identical gates are made once.
    Lit gate(Op op, std::vector<Lit> lits, bool invert, const std::string& name)
    {
        // The list must not be empty; map_cover() returns constants before it gets here.
        if (lits.size() == 1) return invert ? ~lits[0] : lits[0];
        // Trades inverters on the inputs for one on the output, which the gate type takes in: ~a &
        // ~b becomes a nor of a and b. A mixed list such as a & ~b keeps its operation, and net()
        // supplies the inverter.
        if (std::all_of(lits.begin(), lits.end(), [](Lit l) { return l.neg; })) {
            op = op == Op::conj ? Op::disj : Op::conj;  // ~a & ~b = ~(a | b)
            invert = !invert;
            for (Lit& l : lits) l.neg = false;
        }
        const char* type = op == Op::conj ? (invert ? "nand" : "and") : (invert ? "nor" : "or");
        return make(type, lits, name);
    }

    Lit make(const std::string& type, const std::vector<Lit>& lits, const std::string& name)
    {
        std::vector<int> inputs;
        for (Lit l : lits) inputs.push_back(net(l));
        std::string key = type;
        // Sorted for the key only. Input order does not matter to these gate types, so and(3, 5)
        // and and(5, 3) share the key "and 3 5", while the gate keeps its inputs as given.
        std::vector<int> sorted = inputs;
        std::sort(sorted.begin(), sorted.end());
        for (int n : sorted) key += " " + std::to_string(n);
        const auto it = made_.find(key);
        // A second cover with the same function shares the first one's net; its own name gets a
        // net only if map_outputs() needs one.
        if (it != made_.end()) return {it->second, false};
        // A cover's output is already in taken_ through drive(), so fresh() would turn o into o$1.
        // It is therefore used as it stands the first time, and a name without a BLIF driver goes
        // through fresh().
        const int n = node(taken_by_blif(name) && !named_.count(name) ? name : fresh(name));
        named_.insert(out_.names[n]);
        out_.gates.push_back({type, "", inputs, {n}});
        made_.emplace(key, n);
        return {n, false};
    }

    bool taken_by_blif(const std::string& name) const { return driver_line_.count(name) > 0; }

    // ---- covers ----

    Lit map_cover(const Cover& c)
    {
        std::vector<Lit> columns;
        for (const std::string& in : c.inputs) columns.push_back(value_.at(in));
        std::vector<std::vector<Lit>> terms;
        for (const std::string& cube : c.cubes) {
            // Keyed by node, so inputs that turn out to be the same node meet in one entry. If b
            // is ~a, cube 11 over a and b wants both polarities of a and is dropped, while cube 10
            // shrinks to a alone. The map's order also leaves the term sorted, as simplify()
            // requires.
            std::map<int, bool> want;  // node -> complemented
            bool empty = false;
            for (std::size_t k = 0; k < cube.size() && !empty; ++k) {
                if (cube[k] == '-') continue;
                const Lit l = cube[k] == '1' ? columns[k] : ~columns[k];
                if (l.node == constant_node) {
                    empty = !l.neg;  // a literal that is always 0 empties the cube
                    continue;
                }
                const auto [it, added] = want.emplace(l.node, l.neg);
                if (!added && it->second != l.neg) empty = true;
            }
            if (empty) continue;
            std::vector<Lit> term;
            for (const auto& [n, neg] : want) term.push_back({n, neg});
            terms.push_back(term);
        }
        simplify(terms);
        const bool invert = c.value == '0';
        // An empty term sorts first, so looking at terms[0] is enough. Such a cube is always true:
        // the cover is the constant 1 for value 1 and the constant 0 for value 0.
        if (!terms.empty() && terms[0].empty()) return {constant_node, !invert};  // a cube without literals
        // No cube can be true, so the cover is the opposite of its listed value: 0 for an on-set,
        // 1 for an off-set. A cover without cubes has the default value '1' and becomes 0.
        if (terms.empty()) return {constant_node, invert};
        if (terms.size() == 1) return gate(Op::conj, terms[0], invert, c.output);
        if (auto x = exclusive(terms, invert, c.output)) return *x;
        std::vector<Lit> sums;
        // A term of one literal comes back without a gate, so cubes 1- and -1 end as a single or
        // of a and b.
        for (const auto& t : terms) sums.push_back(gate(Op::conj, t, false, c.output + "$t"));
        return gate(Op::disj, sums, invert, c.output);
    }

    // Sorts the cubes and drops repeats, cubes that contain another (x&y
    // beside x), and merges pairs that differ in one literal's polarity
    // (x&y beside x&~y is x). Large covers only lose their repeats.
    static void simplify(std::vector<std::vector<Lit>>& terms)
    {
        std::sort(terms.begin(), terms.end());
        terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
        // Each change restarts the pair scan, hence the limit of 64 terms. A change removes one
        // term, so the loop ends. The result need not be minimal: x beside ~x&y stays as it is.
        for (bool changed = terms.size() <= 64; changed;) {
            changed = false;
            for (std::size_t i = 0; i < terms.size() && !changed; ++i)
                for (std::size_t j = 0; j < terms.size() && !changed; ++j) {
                    if (i == j) continue;
                    // Both terms must be sorted for this test. An empty term is contained in any
                    // other, so once it appears it removes the rest.
                    if (std::includes(terms[j].begin(), terms[j].end(), terms[i].begin(), terms[i].end())) {
                        terms.erase(terms.begin() + j);
                        changed = true;
                    } else if (const auto at = differs_in_polarity(terms[i], terms[j])) {
                        // terms[i] is edited before terms[j] goes, because erasing j would shift i
                        // when j comes first. Merging x with ~x leaves an empty term, a cube that
                        // is always true.
                        terms[i].erase(terms[i].begin() + *at);
                        terms.erase(terms.begin() + j);
                        changed = true;
                    }
                }
            // A shortened term may now belong elsewhere, and map_cover() expects an empty term in
            // front.
            std::sort(terms.begin(), terms.end());
        }
    }

    // The place where two cubes over the same signals differ, when they
    // differ only in the polarity of one literal.
    static std::optional<std::size_t> differs_in_polarity(const std::vector<Lit>& p, const std::vector<Lit>& q)
    {
        if (p.size() != q.size()) return std::nullopt;
        std::optional<std::size_t> at;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] == q[k]) continue;
            // A different node, or a second difference after `at` is set, rules out a merge.
            if (p[k].node != q[k].node || at) return std::nullopt;
            at = k;
        }
        return at;
    }

    // (x^a)(y^b) + ~(x^a)~(y^b) is xnor(x, y) complemented by a^b.
    std::optional<Lit> exclusive(const std::vector<std::vector<Lit>>& terms, bool invert, const std::string& name)
    {
        if (terms.size() != 2 || terms[0].size() != 2 || terms[1].size() != 2) return std::nullopt;
        const auto& p = terms[0];
        const auto& q = terms[1];
        // Both cubes must name the same two nodes, and each node must change polarity between
        // them. Places can be compared directly because terms are sorted by node.
        if (p[0].node != q[0].node || p[1].node != q[1].node || p[0].neg == q[0].neg || p[1].neg == q[1].neg)
            return std::nullopt;
        // Cubes 10 and 01 have unlike polarities inside a cube, which gives xor; 11 and 00 give
        // xnor. An off-set turns the choice round.
        const bool odd = (p[0].neg != p[1].neg) != invert;
        return make(odd ? "xor" : "xnor", {Lit{p[0].node, false}, Lit{p[1].node, false}}, name);
    }

    // Kahn's order over covers and calls; what is left over lies on a loop.
    void map_in_order()
    {
        const std::size_t n_covers = m_.covers.size(), n_items = n_covers + m_.calls.size();
        std::unordered_map<std::string, std::size_t> producer;
        for (std::size_t k = 0; k < n_covers; ++k) producer[m_.covers[k].output] = k;
        std::vector<std::vector<std::string>> call_ins;
        for (std::size_t k = 0; k < m_.calls.size(); ++k) {
            call_ins.push_back(call_inputs(m_.calls[k]));
            for (const auto& [formal, actual] : m_.calls[k].bindings)
                if (!is_callee_input(m_.calls[k], formal)) producer[actual] = n_covers + k;
        }
        const auto inputs_of = [&](std::size_t item) -> const std::vector<std::string>& {
            return item < n_covers ? m_.covers[item].inputs : call_ins[item - n_covers];
        };
        std::vector<int> waiting(n_items, 0);
        std::vector<std::vector<std::size_t>> readers(n_items);
        std::deque<std::size_t> ready;
        for (std::size_t item = 0; item < n_items; ++item) {
            for (const std::string& in : inputs_of(item)) {
                const auto p = producer.find(in);
                // Model inputs and latch outputs have no producer and need no waiting, which lets
                // feedback through a latch pass.
                if (p == producer.end()) continue;
                // An input listed twice is counted twice here and noted twice in readers, so the
                // countdown below still reaches zero.
                ++waiting[item];
                readers[p->second].push_back(item);
            }
            if (waiting[item] == 0) ready.push_back(item);
        }
        std::size_t mapped = 0;
        while (!ready.empty()) {
            const std::size_t item = ready.front();
            ready.pop_front();
            ++mapped;
            if (item < n_covers)
                map_cover_item(m_.covers[item]);
            else
                map_call(m_.calls[item - n_covers], call_ins[item - n_covers]);
            for (std::size_t r : readers[item])
                if (--waiting[r] == 0) ready.push_back(r);
        }
        if (mapped == n_items) return;
        // Walk back from a stuck item through stuck producers until one repeats.
        std::size_t item = std::find_if(waiting.begin(), waiting.end(), [](int w) { return w > 0; }) - waiting.begin();
        std::vector<std::size_t> path;
        std::vector<bool> on_path(n_items, false);
        // The first stuck item may only read from a loop without being on it. Each stuck item has
        // a stuck producer, so the walk moves on until it meets an item already in `path`, and
        // that one is on the loop.
        while (!on_path[item]) {
            on_path[item] = true;
            path.push_back(item);
            for (const std::string& in : inputs_of(item)) {
                const auto p = producer.find(in);
                if (p != producer.end() && waiting[p->second] > 0) {
                    item = p->second;
                    break;
                }
            }
        }
        std::string names;
        // Leaves out the lead-in: a path d, a, b that returns to a names just a and b.
        for (auto it = std::find(path.begin(), path.end(), item); it != path.end(); ++it)
            names += " " + (*it < n_covers ? m_.covers[*it].output : "a call of " + m_.calls[*it - n_covers].model);
        const int line = item < n_covers ? m_.covers[item].line : m_.calls[item - n_covers].line;
        throw Error(line, "combinational loop through" + names);
    }

    bool is_callee_input(const Call& c, const std::string& formal) const
    {
        const Model& callee = *done_.at(c.model).model;
        return std::count(callee.inputs.begin(), callee.inputs.end(), formal) > 0;
    }

    void map_cover_item(const Cover& c)
    {
        const Lit v = map_cover(c);
        value_[c.output] = v;
        // A cover that is only an inverter makes no gate. For na as the complement of a, the value
        // is ~a, and na is kept as the name for an inverter that may be needed later; the first
        // such signal wins.
        if (v.neg && v.node != constant_node && !inverter_.count(v.node)) inverter_name_.emplace(v.node, c.output);
    }

    void map_call(const Call& c, const std::vector<std::string>& actual_inputs)
    {
        const Interface& callee = done_.at(c.model);
        Gate g{callee.circuit, fresh(c.model + "$call"), {}, {}};
        for (const std::string& a : actual_inputs) g.inputs.push_back(net(value_.at(a)));
        // A clocked callee makes this model clocked too, since clock() creates the added input
        // here.
        if (callee.clocked) g.inputs.push_back(clock());
        // Follows the order in which map_outputs() listed the callee's output nodes.
        for (const std::string& o : callee.outputs) {
            std::string actual;
            for (const auto& [formal, a] : c.bindings)
                if (formal == o) actual = a;
            // An unbound output still takes its place in the list, on a net named after the call's
            // label and the port.
            const int n = node(actual.empty() ? fresh(g.label + "." + o) : actual);
            if (!actual.empty()) value_[actual] = {n, false};
            g.outputs.push_back(n);
        }
        out_.gates.push_back(std::move(g));
    }

    // ---- latches and ports ----

    int clock()
    {
        // Made on first use, so a model that needs no clock gets no extra input. If the BLIF
        // drives a signal named clock, fresh() gives clock$1 instead.
        if (clock_ < 0) clock_ = node(fresh("clock"));
        return clock_;
    }

    void map_latch(const Latch& l)
    {
        // stored.neg marks a latch kept as its complement, so its data must be complemented as
        // well.
        const Lit stored = value_.at(l.output);
        const Lit d = stored.neg ? ~value_.at(l.input) : value_.at(l.input);
        int c;
        // Types fe and al take the control complemented, which may need an inverter; the other
        // types take it as it is.
        if (l.control.empty())
            c = clock();
        else
            c = net(l.type == "fe" || l.type == "al" ? ~value_.at(l.control) : value_.at(l.control));
        out_.gates.push_back({"dff", "", {net(d), c}, {stored.node}});
    }

    void map_outputs(Interface& interface)
    {
        std::set<std::string> seen;
        const std::set<std::string> inputs(m_.inputs.begin(), m_.inputs.end());
        for (const std::string& o : m_.outputs) {
            // A repeat is skipped in both interface.outputs and out_.outputs, which must keep the
            // same length and order for map_call().
            if (!seen.insert(o).second) continue;
            interface.outputs.push_back(o);
            const Lit v = value_.at(o);
            const bool is_input = inputs.count(o) > 0;
            if (v.node == constant_node && !is_input) {
                const int n = node(o);
                (v.neg ? out_.ones : out_.zeros).push_back(n);
                out_.outputs.push_back(n);
                continue;
            }
            if (v.neg && !is_input) inverter_name_.emplace(v.node, o);  // an inverter not made yet takes o's name
            // Reuses the net if it already has the output's name. Otherwise a buff copies it, for
            // instance when two outputs share one gate.
            const int held = net(v);
            if (out_.names[held] == o && !is_input) {
                out_.outputs.push_back(held);
                continue;
            }
            // An input that is also an output needs a second net, o$out, because the name o
            // belongs to the input.
            const int n = node(is_input ? fresh(o + "$out") : o);
            out_.gates.push_back({"buff", "", {held}, {n}});
            out_.outputs.push_back(n);
        }
    }

    // An inverter that is the only reader of a simple gate's net (not a
    // port) is folded into the gate, which takes the complementary type and
    // the inverter's net: and + not is one nand.
    void absorb_inverters()
    {
        static const std::map<std::string, std::string> complement = {
            {"and", "nand"}, {"nand", "and"}, {"or", "nor"}, {"nor", "or"}, {"xor", "xnor"}, {"xnor", "xor"}};
        std::vector<int> readers(out_.names.size(), 0), driver(out_.names.size(), -1);
        for (std::size_t k = 0; k < out_.gates.size(); ++k) {
            for (int n : out_.gates[k].inputs) ++readers[n];
            for (int n : out_.gates[k].outputs) driver[n] = static_cast<int>(k);
        }
        // A port counts as a reader, so a gate whose net leaves the circuit keeps that net.
        for (int n : out_.outputs) ++readers[n];
        std::vector<bool> folded(out_.gates.size(), false);
        for (std::size_t k = 0; k < out_.gates.size(); ++k) {
            Gate& inverter = out_.gates[k];
            if (inverter.type != "not") continue;
            const int x = inverter.inputs[0];
            // The single reader is this inverter itself; with a second one the uncomplemented net
            // is still needed. A negative driver means no gate drives x, as with an input.
            if (readers[x] != 1 || driver[x] < 0) continue;
            Gate& gate = out_.gates[driver[x]];
            const auto flip = complement.find(gate.type);
            if (flip == complement.end()) continue;
            gate.type = flip->second;
            gate.outputs[0] = inverter.outputs[0];
            folded[k] = true;
            absorbed_.emplace(x, inverter.outputs[0]);
        }
        // Gates are removed after the scan, because `driver` holds positions in out_.gates.
        std::vector<Gate> kept;
        for (std::size_t k = 0; k < out_.gates.size(); ++k)
            if (!folded[k]) kept.push_back(std::move(out_.gates[k]));
        out_.gates = std::move(kept);
        out_.dead.assign(out_.names.size(), false);
        for (const auto& [x, by] : absorbed_) out_.dead[x] = true;
    }

    // A signal's literal after inverters were folded into gates.
    Lit live(Lit v) const
    {
        const auto it = absorbed_.find(v.node);
        // If x was folded into its inverter's net y, x equals ~y, so the literal x becomes ~y and
        // ~x becomes y.
        return it == absorbed_.end() ? v : Lit{it->second, !v.neg};
    }

    // The comment table: every BLIF signal without a net of its own name.
    void list_aliases()
    {
        std::unordered_set<std::string> nets;
        for (std::size_t n = 0; n < out_.names.size(); ++n)
            if (!out_.dead[n]) nets.insert(out_.names[n]);
        for (const Cover& c : m_.covers) {
            if (nets.count(c.output)) continue;
            const Lit v = live(value_.at(c.output));
            std::string what = v.node == constant_node ? (v.neg ? "1" : "0") : out_.names[v.node];
            if (v.neg && v.node != constant_node) what = "not " + what;
            out_.aliases.emplace_back(c.output, what);
        }
        for (const std::string& in : m_.inputs)
            if (!nets.count(in)) out_.aliases.emplace_back(in, out_.names[value_.at(in).node]);
        for (const Latch& l : m_.latches)
            if (!nets.count(l.output)) {
                // A latch q with initial value 1 shows up here as "not q$n" when no net took the
                // name q.
                const Lit v = live(value_.at(l.output));
                out_.aliases.emplace_back(l.output, (v.neg ? "not " : "") + out_.names[v.node]);
            }
    }

    const Model& m_;
    const std::map<std::string, Interface>& done_;
    Circuit out_;
    std::unordered_map<std::string, int> driver_line_;
    // taken_ holds names that fresh() must avoid; named_ holds names make() has already given to
    // gates.
    std::unordered_set<std::string> taken_, named_;
    std::unordered_map<std::string, Lit> value_;
    std::unordered_map<int, int> inverter_;
    std::unordered_map<int, std::string> inverter_name_;
    std::unordered_map<int, int> absorbed_;  // net of a gate folded with its inverter -> the inverter's net
    std::unordered_map<std::string, int> made_;
    int zero_ = -1, one_ = -1, clock_ = -1;
};

// Models in an order where every callee comes before its callers.
void order_models(const Design& d, const std::string& name, int line, std::map<std::string, int>& state,
                  std::vector<const Model*>& order)
{
    const auto it = std::find_if(d.models.begin(), d.models.end(), [&](const Model& m) { return m.name == name; });
    if (it == d.models.end()) throw Error(line, "unknown model " + name);
    // 0 is unvisited, 1 is on the current call path, 2 is finished. The reference stays valid
    // while the recursion adds entries, because std::map does not move its elements.
    int& s = state[name];
    if (s == 2) return;
    if (s == 1) throw Error(line, "model " + name + " calls itself");
    s = 1;
    for (const Call& c : it->calls) order_models(d, c.model, c.line, state, order);
    s = 2;
    order.push_back(&*it);
}

}  // namespace

std::vector<Circuit> map_design(const Design& design)
{
    if (design.models.empty()) throw Error(1, "no .model in the file");
    std::map<std::string, int> state;
    for (const Model& m : design.models) {
        // 3 marks a name already seen in this loop. Names must be unique, since interfaces and
        // circuits are keyed by them.
        if (state.count(m.name) && state[m.name] == 3) throw Error(m.line, "model " + m.name + " is defined twice");
        state[m.name] = 3;
    }
    state.clear();
    std::vector<const Model*> order;
    for (const Model& m : design.models) order_models(design, m.name, m.line, state, order);
    std::map<std::string, Interface> done;
    std::map<std::string, Circuit> circuits;
    std::set<std::string> circuit_names;
    for (const Model* m : order) {
        Interface interface;
        interface.model = m;
        interface.circuit = m->name;
        // Tries name, name$1, name$2 and so on until the result is no gate type word, not active
        // low and not taken by an earlier circuit. Callers read interface.circuit, so they follow
        // the new name.
        for (int k = 1; gate_type_code(interface.circuit) != 0 || active_low(interface.circuit) ||
                        circuit_names.count(interface.circuit);
             ++k)
            interface.circuit = m->name + "$" + std::to_string(k);
        circuit_names.insert(interface.circuit);
        // map() fills in the outputs and the clocked flag, so the interface is stored for callers
        // only afterwards.
        Circuit circuit = ModelMapper(*m, done).map(interface);
        circuit.name = interface.circuit;
        circuits[m->name] = std::move(circuit);
        done[m->name] = interface;
    }
    std::vector<Circuit> result;
    // Returns to file order, with the top model first; mapping ran callees first.
    for (const Model& m : design.models) result.push_back(std::move(circuits[m.name]));
    return result;
}

}  // namespace blif
