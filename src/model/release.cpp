#include "model/release.h"

#include "model/dictionary.h"
#include "model/pool.h"

void freeattr(attrhold* list)
{
    while (list) {
        attrhold* next = list->next;
        release_record(list);
        list = next;
    }
}

void freenet(net* n)
{
    if (n->id) {
        dicterm(n->id);
        freede(n->id);
    }
    freeattr(n->attributes);
    release_record(n);
}
