#include "frontend/generated_names.h"


#include "frontend/builders.h"
#include "model/dictionary.h"

bool generated_form(std::string_view name, char letter)
{
    return name.size() >= 2 && name[0] == '_' && name[1] == letter && numeric(name.substr(2));
}

namespace {
// "_", the letter and the counter's digits (six, more past 999999). Runs
// twice per unnamed gate with counters that only count up: the last
// spelling is kept, and the next number steps its digits.
std::string spell(char letter, int counter)
{
    if (counter > 999999) return std::string{'_', letter} + std::to_string(counter);
    static char text[8];
    static int spelled = -1;
    if (text[1] != letter || counter != spelled + 1 || counter == 0) {
        if (text[1] != letter || counter != spelled) {
            text[0] = '_';
            text[1] = letter;
            int rest = counter;
            for (int i = 7; i >= 2; --i, rest /= 10) text[i] = static_cast<char>('0' + rest % 10);
        }
    } else {
        for (int i = 7; i >= 2 && ++text[i] > '9'; --i) text[i] = '0';
    }
    spelled = counter;
    return std::string(text, sizeof text);
}
}  // namespace

std::string next_generated_name(char letter, int& counter)
{
    // Past 999999 the name grows instead of wrapping round to six digits
    // that are all taken, which would search for a free name for ever.
    std::string name = spell(letter, counter++);
    while (dict_find(name)) name = spell(letter, counter++);
    // The next call most likely looks up the next number: its index slot
    // is fetched now, while the statements between are read.
    dict_prefetch(std::string_view(spell(letter, counter)));
    return name;
}
