/*
 * Numbers names from a shared counter, skipping each one that dictget already finds.
 */
#include <cstdio>

#include "drvhand/drvhand.h"
#include "model/conngbls.h"
#include "model/dictionary.h"

std::string dictename()
{
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "__DE%06d", dicte_number++);
        if (!dictget(name)) return name;
    }
}
