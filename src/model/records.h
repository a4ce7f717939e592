// The network model: the records every phase shares.
//
// Records are linked by raw, non-owning pointers; their storage belongs to
// the record pools (pool.h) and lives until the process exits, except for
// the records that flattening releases.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "diag/position.h"
#include "model/type_word.h"

struct dicte;
struct gate;
struct net;
struct network;

// Net flag bits. The values 1..64 double as the connection kind given to
// find_or_make_net; 0 there means a plain wire statement.
enum : unsigned {
    PI = 0x001,
    PO = 0x002,
    PIO = 0x004,
    GI = 0x008,
    GO = 0x010,
    CZERO = 0x020,
    CONE = 0x040,
    ACTIVE_LOW = 0x080,
    NO_CONNECT = 0x100,
};

// Dictionary entry kinds.
enum : short {
    DICT_GATE = 100,
    DICT_NET = 101,
    DICT_NETWORK = 102,
};

// One attribute: a name and its values. In attribute lists of state-machine
// gates and networks the state-machine audit resolves the values to nets;
// the resolved nets are kept in `nets` (same order as `values`), and such
// lists are copied without copying the nets.
struct attrhold {
    attrhold* next = nullptr;
    std::string name;
    std::vector<std::string> values;
    std::vector<net*> nets;

    int value_count() const { return static_cast<int>(values.size()); }
};

// One fault declaration. `gatename` holds the text while the circuit is
// parsed; the end of the circuit binds `gate` (nullptr when no such gate).
struct fault {
    fault* next = nullptr;
    std::string gatename;
    struct gate* gate = nullptr;
    short dir = 0;  // 0 input pin, 1 output pin
    short pos = 0;
    int type = 0;   // fault kind code 1..10, 0 when unrecognised
    bool has_type2 = false;
    std::string type2;
    std::string kind_word;  // the kind as written
    SourcePos where;        // the kind word of the statement
};

// One dictionary entry (see dictionary.h for the table itself).
struct dicte {
    dicte* next = nullptr;  // next entry of the same bucket chain
    std::string name;
    short type = 0;
    unsigned short bucket = 0;
    bool linked = false;
    void* value = nullptr;  // the gate, net or network named

    // Bookkeeping of the dictionary's indexes; not part of the model.
    dicte* prev = nullptr;
    dicte* kind_next = nullptr;
    dicte* kind_prev = nullptr;
    dicte* same_next = nullptr;  // older linked entry of the same name

    gate* as_gate() const { return static_cast<gate*>(value); }
    net* as_net() const { return static_cast<net*>(value); }
    network* as_network() const { return static_cast<network*>(value); }
};

// Texts that few gates have, kept apart so that a plain gate carries a
// pointer instead of room for them (a million gates, 48 MB).
struct GateTexts {
    std::string cname;               // a gate with a C object of its own
    std::vector<std::string> words;  // the fields of a ROM or PLA word
};

// One gate, flip-flop, functional block, state-machine item, ROM or PLA
// word, or call of a circuit.
struct gate {
    gate* next = nullptr;
    dicte* id = nullptr;
    TypeWord ctype;         // the type word as written (call: circuit name)
    int type = 0;           // gate type code; 0 = call of a circuit
    int calltype = 0;       // calls only: kind of the called circuit
    void* blockdesc = nullptr;  // back end's parsed description of a register/counter
    int level = 0;
    int input_count = 0;
    int output_count = 0;
    int attr_count = 0;
    attrhold* attributes = nullptr;
    // input_count input nets, then output_count output nets. ROM-word and
    // PLA-word gates keep their fields in `words()` instead and have no nets.
    std::vector<net*> pins;
    std::unique_ptr<GateTexts> texts;  // made on first use (own_texts)
    int mark = 0;
    SourcePos where;  // the type word of the statement that wrote it (copies keep it)

    const char* name() const;  // the name of `id`, or "" when unnamed
    // The C name of a gate with a C object of its own ("" when none), and
    // the fields of a ROM or PLA word (none for other gates).
    const std::string& cname() const;
    const std::vector<std::string>& words() const;
    GateTexts& own_texts();
};

// One signal.
struct net {
    net* next = nullptr;
    dicte* id = nullptr;
    unsigned short flags = 0;
    short width = 1;
    int level = 0;
    int input_count = 0;   // readers
    int output_count = 0;  // drivers
    int attr_count = 0;
    int value = 0;
    attrhold* attributes = nullptr;
    std::string cname;
    // the input_count reading gates, then the output_count driving gates,
    // each in order of attachment.
    std::vector<gate*> pins;
    int mark = 0;
    SourcePos where;  // its first mention (copies keep it)

    const char* name() const;
    gate* reader(int i) const { return pins[i]; }
    gate* driver(int i) const { return pins[input_count + i]; }
};

// One circuit.
struct network {
    network* next = nullptr;
    dicte* id = nullptr;
    int kind = 0;
    int gate_count = 0;
    int net_count = 0;
    int input_count = 0;
    int output_count = 0;
    int io_count = 0;
    int attr_count = 0;
    attrhold* attributes = nullptr;
    int fault_count = 0;
    fault* faults = nullptr;
    unsigned status = 0;
    int emitted = 0;
    std::string cname;
    // primary inputs, primary outputs, bidirectional ports, internal nets
    std::vector<net*> netlist;
    std::vector<gate*> gatelist;
    SourcePos where;  // its first line

    const char* name() const;
    net** inputs() { return netlist.data(); }
    net** outputs() { return netlist.data() + input_count; }
    net** ioputs() { return netlist.data() + input_count + output_count; }
};

inline const char* entry_name(const dicte* e) { return e ? e->name.c_str() : ""; }
inline const char* gate::name() const { return entry_name(id); }
inline const char* net::name() const { return entry_name(id); }
inline const char* network::name() const { return entry_name(id); }

inline const std::string& gate::cname() const { return texts ? texts->cname : empty_text(); }
inline const std::vector<std::string>& gate::words() const
{
    static const std::vector<std::string> none;
    return texts ? texts->words : none;
}
inline GateTexts& gate::own_texts()
{
    if (!texts) texts = std::make_unique<GateTexts>();
    return *texts;
}

// A million-gate design holds millions of these: their sizes are watched
// (every byte is memory the kernel must clear).
static_assert(sizeof(void*) != 8 || (sizeof(dicte) <= 88 && sizeof(gate) <= 112 && sizeof(net) <= 120),
              "record grew");
