#include "testgen/collapse.h"

#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace testgen {
namespace {

class Classes {
public:
    int id(const Fault& f)
    {
        std::uint64_t key = (std::uint64_t(f.op + 1) << 24 | std::uint64_t(f.slot) << 1) | std::uint64_t(f.value);
        auto [it, added] = ids_.emplace(key, static_cast<int>(parent_.size()));
        if (added) parent_.push_back(it->second);
        return it->second;
    }
    int find(int x)
    {
        while (parent_[x] != x) x = parent_[x] = parent_[parent_[x]];
        return x;
    }
    void join(const Fault& a, const Fault& b)
    {
        int x = find(id(a)), y = find(id(b));
        if (x != y) parent_[std::max(x, y)] = std::min(x, y);
    }

private:
    std::unordered_map<std::uint64_t, int> ids_;
    std::vector<int> parent_;
};

}  // namespace

Collapsed collapse_faults(const Circuit& c, const std::vector<Fault>& faults)
{
    Classes classes;
    for (const Fault& f : faults) classes.id(f);
    for (std::size_t o = 0; o < c.ops.size(); ++o) {
        const Op& op = c.ops[o];
        int op_id = static_cast<int>(o), out = static_cast<int>(op.in.size()), inv = op.invert ? 1 : 0;
        switch (op.kind) {
        case OpKind::copy:
            for (int v = 0; v < 2; ++v) classes.join({op_id, 0, v}, {op_id, out, v ^ inv});
            break;
        case OpKind::bit_and:
        case OpKind::bit_or: {
            int controlling = op.kind == OpKind::bit_and ? 0 : 1;
            for (int k = 0; k < out; ++k) classes.join({op_id, k, controlling}, {op_id, out, controlling ^ inv});
            break;
        }
        default:
            break;
        }
        const auto& readers = c.readers[op.out];
        if (readers.size() == 1 && !c.observed[op.out])
            for (int v = 0; v < 2; ++v) classes.join({op_id, out, v}, {readers[0].first, readers[0].second, v});
    }
    Collapsed result;
    std::unordered_map<int, int> number;
    for (const Fault& f : faults) {
        if (f.op < 0) {
            // No operation sees the pin: a class of its own.
            result.class_of.push_back(static_cast<int>(result.targets.size()));
            result.targets.push_back(f);
            continue;
        }
        auto [it, added] = number.emplace(classes.find(classes.id(f)), static_cast<int>(result.targets.size()));
        if (added) result.targets.push_back(f);
        result.class_of.push_back(it->second);
    }
    return result;
}

}  // namespace testgen
