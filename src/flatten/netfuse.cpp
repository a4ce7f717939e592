#include "flatten/netfuse.h"

#include "flatten/merge.h"

attrhold* last_attr(attrhold* list)
{
    while (list && list->next) list = list->next;
    return list;
}

void fuse_net(net* caller, net* port, attrhold*& tail)
{
    caller->flags |= port->flags & ~(PI | PO | PIO);
    caller->attr_count += port->attr_count;
    if (port->attributes) {
        (tail ? tail->next : caller->attributes) = port->attributes;
        tail = last_attr(port->attributes);
        port->attributes = nullptr;
    }
    caller->cname.clear();
    caller->level = 0;
    caller->value = 0;
    for (gate* g : port->pins) replace_pin_net(g, port, caller);
}
