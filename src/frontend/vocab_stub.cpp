// Placeholder vocabulary until the type tables land.
#include "frontend/vocab.h"

// Compares words by folding A to Z arithmetically, without reading ultab; the second argument must
// already be lower case.
const unsigned char ultab[256] = {};
bool folded_equals(std::string_view word, std::string_view lower)
{
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}
