#include "frontend/generated_names.h"


#include "frontend/builders.h"
#include "model/dictionary.h"

bool generated_form(std::string_view name, char letter)
{
    return name.size() >= 2 && name[0] == '_' && name[1] == letter && numeric(name.substr(2));
}

namespace {
// "_", the letter and the counter's digits (six, more past 999999), written
// by hand: this runs once per unnamed gate.
std::string spell(char letter, int counter)
{
    if (counter > 999999) return std::string{'_', letter} + std::to_string(counter);
    char text[8] = {'_', letter};
    for (int i = 7; i >= 2; --i, counter /= 10) text[i] = static_cast<char>('0' + counter % 10);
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
