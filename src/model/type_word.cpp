#include "model/type_word.h"

#include <functional>
#include <unordered_set>

namespace {
// Looks words up by view, without making a string first.
struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
};

// The shared copies: a node-based set, so that a copy never moves.
std::unordered_set<std::string, WordHash, std::equal_to<>>& words()
{
    static std::unordered_set<std::string, WordHash, std::equal_to<>> all;
    return all;
}
}  // namespace

const std::string* TypeWord::shared_copy(std::string_view word)
{
    auto& all = words();
    auto found = all.find(word);
    if (found == all.end()) found = all.emplace(word).first;
    return &*found;
}

void TypeWord::forget_all() { words().clear(); }

const std::string& empty_text()
{
    static const std::string empty;
    return empty;
}
