/*
 * Sorts gate type codes into the pin rules and gives the exact input count where the rule is a
 * fixed number. Types named in the switch are settled first; the rest are tested against the
 * flip-flop and block predicates and the codes from codes().
 */
#include "check/pinrule.h"

#include "model/program.h"

PinRule pin_rule(int type)
{
    using namespace gt;
    const TypeCodes& c = codes();
    switch (type) {
    case CALL: return PinRule::call;
    case AND: case OR: case NAND: case NOR: case XOR: case XNOR: case AOI: case OAI:
        return PinRule::logic;
    case NOT: case BUFF: case BUF: case BUFI: return PinRule::single;
    case TGATE: case TBUFI: return PinRule::triple;
    case TBUF: return PinRule::flipflop;
    default: break;
    }
    if (is_flipflop(type)) return PinRule::flipflop;
    if (is_block(type)) return PinRule::free;
    // An inclusive range, so the codes between asm_state and collect must stay contiguous.
    if (type >= c.asm_state && type <= c.collect) return PinRule::free;  // items, expand, distribute, collect
    if (type == c.ram || type == c.romword || type == c.plaword) return PinRule::free;
    return PinRule::unknown;
}

int flipflop_inputs(int type)
{
    using namespace gt;
    switch (type) {
    case TBUF: case DFF: case RSFF: case TFF: return 2;
    case DFF1: case JKFF: case TFF1: return 3;
    case DFF2: case DFF3: case JKFF1: case TFF2: case TFF3: return 4;
    case DFF4: case JKFF2: case JKFF3: case TFF4: return 5;
    // Any type not listed lands here too, so ask pin_rule first.
    default: return 6;  // jkff4
    }
}
