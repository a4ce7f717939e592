#include "flatten/copying.h"

#include "model/pool.h"
#include "model/space.h"

namespace {

// Copies a list with `one` applied to each attribute, keeping the order.
template <class CopyOne>
attrhold* copy_list(const attrhold* list, CopyOne one)
{
    attrhold* head = nullptr;
    attrhold** link = &head;
    for (; list; list = list->next) {
        *link = one(list);
        link = &(*link)->next;
    }
    return head;
}

}  // namespace

attrhold* copy_attribute(const attrhold* a)
{
    SpaceScope scope("copyattr");
    attrhold* c = make_record<attrhold>();
    c->name = a->name;
    c->values = a->values;
    return c;
}

attrhold* copy_attributes(const attrhold* list) { return copy_list(list, copy_attribute); }

attrhold* copy_state_attribute(const attrhold* a)
{
    SpaceScope scope("casmat2");
    attrhold* c = make_record<attrhold>();
    c->name = a->name;
    c->values = a->values;
    c->nets = a->nets;
    return c;
}

attrhold* copy_state_attributes(const attrhold* list) { return copy_list(list, copy_state_attribute); }

attrhold* join_attributes(const attrhold* a, const attrhold* b)
{
    attrhold* head = copy_attributes(a);
    attrhold** link = &head;
    while (*link) link = &(*link)->next;
    *link = copy_attributes(b);
    return head;
}
