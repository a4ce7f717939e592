#include "frontend/generated_names.h"

#include <cstdio>

#include "frontend/builders.h"
#include "model/dictionary.h"

bool generated_form(std::string_view name, char letter)
{
    return name.size() >= 2 && name[0] == '_' && name[1] == letter && numeric(name.substr(2));
}

std::string next_generated_name(char letter, int& counter)
{
    char name[16];
    do {
        std::snprintf(name, sizeof name, "_%c%06d", letter, counter % 1000000);
        ++counter;
    } while (dictget(name));
    return name;
}
