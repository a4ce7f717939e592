#include "flatten/copying.h"

#include "model/pool.h"
#include "model/space.h"

fault* copy_faults(const fault* list)
{
    SpaceScope scope("faultcpy");
    fault* head = nullptr;
    fault** link = &head;
    for (; list; list = list->next) {
        fault* c = make_record<fault>();
        *c = *list;
        c->next = nullptr;
        *link = c;
        link = &c->next;
    }
    return head;
}
