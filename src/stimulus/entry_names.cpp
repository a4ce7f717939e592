#include <cstdio>

#include "stimulus/stimulus.h"
#include "model/globals.h"
#include "model/dictionary.h"

std::string next_entry_name()
{
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "__DE%06d", dicte_number++);
        if (!dict_find(name)) return name;
    }
}
