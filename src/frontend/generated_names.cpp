#include "frontend/generated_names.h"


#include "frontend/builders.h"
#include "model/dictionary.h"

bool generated_form(std::string_view name, char letter)
{
    return name.size() >= 2 && name[0] == '_' && name[1] == letter && numeric(name.substr(2));
}

std::string next_generated_name(char letter, int& counter)
{
    // "_", the letter and the counter modulo 10^6 in six digits, written by
    // hand: this runs once per unnamed gate.
    std::string name = "_?000000";
    name[1] = letter;
    do {
        int value = counter % 1000000;
        if (value < 0) value += 1000000;
        for (std::size_t i = name.size() - 1; i >= 2; --i, value /= 10) name[i] = static_cast<char>('0' + value % 10);
        ++counter;
    } while (dictget(name));
    return name;
}
