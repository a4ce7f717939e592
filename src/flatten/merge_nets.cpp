#include "flatten/merge.h"
#include "flatten/netfuse.h"
#include "model/space.h"

net* merge_nets(net* caller, net* port)
{
    SpaceScope scope("cmbnet");
    attrhold* tail = last_attr(caller->attributes);
    fuse_net(caller, port, tail);
    caller->pins.insert(caller->pins.begin() + caller->input_count, port->pins.begin(),
                        port->pins.begin() + port->input_count);
    caller->pins.insert(caller->pins.end(), port->pins.begin() + port->input_count, port->pins.end());
    caller->input_count += port->input_count;
    caller->output_count += port->output_count;
    caller->mark = 0;
    return caller;
}
