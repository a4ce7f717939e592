// What the register and the counter share: the description of their pins
// kept between the phases, the declaration of the state variable, the
// outputs set from the state, and the if/else chain of the update.
#pragma once

#include <cstdio>
#include <string>

#include "model/pool.h"
#include "model/records.h"
#include "model/space.h"

namespace funcgen {

struct StateShape {
    bool failed = false;
    bool clocked = true;
    int data_inputs = 0;
    int data_outputs = 0;
    bool in_bits = false;
    bool out_bits = false;
    int width = 0;     // the data width W
    int controls = 0;  // control pins, the clock included
    int statuses = 0;  // status outputs
    int zero = 0;      // position (1, 2) of the "all_zero" output, 0 when none
    int ones = 0;      // position of the "all_ones" output
};

// The block's description: worked out by `fill` at the first call (under
// the out-of-space name `operation`), then kept in the gate's blockdesc
// for the later phases. The storage belongs to the record pool.
template <class Desc, class Fill>
Desc& kept_description(gate* g, const char* operation, Fill fill)
{
    if (!g->blockdesc) {
        SpaceScope scope(operation);
        Desc* d = make_record<Desc>();
        g->blockdesc = d;
        fill(*d);
    }
    return *static_cast<Desc*>(g->blockdesc);
}

// Records value `v` of an attribute whose values may each appear once:
// its position is `next`, and `next` moves on. Returns 1 for a new value,
// 0 for a repeated one, -1 for a value not in `names`.
int mention(const char* const* names, int count, int* positions, const std::string& v, int& next);

// Reports every pin from `first` (inputs, or outputs when `outputs`) that
// is not one bit wide: "<BLOCK> %s input %s invalid width\n". False when
// any was.
bool one_bit_pins(const gate* g, const char* block, bool outputs, int first, int count);

// `count` data pins from `first`: one word, or a bit list. Sets the width
// and the form; false (after the messages) when a bit is wider than one.
bool data_pins(const gate* g, const char* block, bool outputs, int first, int count, int& width, bool& bits);

// The control input at `position` (1 = the first control), the status
// output at `position`, the clock.
net* control_pin(const gate* g, const StateShape& s, int position);
net* status_pin(const gate* g, const StateShape& s, int position);
net* clock_pin(const gate* g, const StateShape& s);

// Phase 1: names and declares the state variable.
void declare_state(gate* g, StateShape& s, std::FILE* out);

// Phase 2: the data outputs and the status outputs from the state.
// `ones_at_nine` makes the "all_ones" test a decade counter's.
void state_outputs(const gate* g, const StateShape& s, bool ones_at_nine, std::FILE* out);

// Phase 3: the if/else chain of the update. Every statement after the
// first begins with "else ".
class UpdateChain {
public:
    UpdateChain(const gate* g, const StateShape& s, std::FILE* out) : g_(g), s_(s), out_(out) {}

    // "if (<test>) <body>": the control's name, "!" before it when it is
    // active low; under the clock the test is "<name>&<clock>" (with
    // "(!<name>)" and "&!<clock>" for active-low nets).
    void when(const net* control, bool under_clock, const std::string& body);
    // A statement without a control: "if (<clock>) <body>", or the body
    // alone when unclocked.
    void always(const std::string& body);
    // The shared start of the chain: clear, set to `set_value`, load.
    void clear_set_load(const net* clear, const net* set, const std::string& set_value, const net* load);

private:
    const char* next();

    const gate* g_;
    const StateShape& s_;
    std::FILE* out_;
    bool started_ = false;
};

// printf into a std::string.
[[gnu::format(printf, 1, 2)]] std::string text(const char* format, ...);

// Whether the state variable of a `width`-bit block is exactly that wide,
// so that it wraps by itself.
bool exact_type(int width);

}  // namespace funcgen
