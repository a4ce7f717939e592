/*
 * Makes entry names from the counter dicte_number, skipping numbers whose name the dictionary
 * already holds.
 */
#include <cstdio>

#include "model/dictionary.h"
#include "model/globals.h"
#include "stimulus/stimulus.h"

std::string next_entry_name()
{
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "__DE%06d", dicte_number++);
        if (!dict_find(name)) return name;
    }
}
