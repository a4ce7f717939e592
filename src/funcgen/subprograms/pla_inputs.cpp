#include "funcgen/subprograms/memory_code.h"

namespace funcgen {

// A word starts with the next input and takes further inputs while its
// total width stays below 32.
std::vector<InputWord> pack_inputs(network* nw)
{
    std::vector<InputWord> words;
    for (int i = 0; i < nw->input_count; ++i) {
        int width = nw->inputs()[i]->width;
        if (!words.empty() && words.back().width + width < 32) {
            ++words.back().count;
            words.back().width += width;
        } else {
            words.push_back({i, 1, width});
        }
    }
    return words;
}

}  // namespace funcgen
