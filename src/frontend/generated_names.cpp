#include "frontend/generated_names.h"


#include "frontend/builders.h"
#include "model/dictionary.h"

bool generated_form(std::string_view name, char letter)
{
    return name.size() >= 2 && name[0] == '_' && name[1] == letter && numeric(name.substr(2));
}

std::string next_generated_name(char letter, int& counter)
{
    // "_", the letter and six digits of the counter, written by hand: this
    // runs once per unnamed gate. Past 999999 the name grows instead of
    // wrapping round to six digits that are all taken, which would search
    // for a free name for ever.
    std::string name = "_?000000";
    name[1] = letter;
    do {
        if (counter > 999999) {
            name.resize(2);
            name += std::to_string(counter);
        } else {
            int value = counter;
            for (std::size_t i = name.size() - 1; i >= 2; --i, value /= 10) name[i] = static_cast<char>('0' + value % 10);
        }
        ++counter;
    } while (dict_find(name));
    return name;
}
