// Builders of the compilation and circuit start, circuit names, ports,
// constants and wire statements, and the identifier lists they share.
#include "frontend/construct.h"
#include "frontend/builders.h"
#include "frontend/generated_names.h"
#include "frontend/report.h"
#include "frontend/statement_checks.h"
#include "frontend/syntax_report.h"
#include "frontend/word_buffers.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/pool.h"
#include "model/space.h"

namespace {

// What every circuit start ends with: a fresh set of net and gate names
// and empty staging lists (attributes and faults stay).
void reset_circuit_scope()
{
    dict_unlink_nets_and_gates();
    idlist.clear();
    inlist.clear();
    outlist.clear();
    lablist.clear();
    gatestage.clear();
    pilist.clear();
    polist.clear();
    piolist.clear();
}

void start_circuit(bool with_names, bool with_attributes)
{
    currcirc = make_record<network>();
    currcirc->where = note_circuit_open();
    name_circuit(lablist);
    if (with_names) name_circuit(idlist);
    if (with_attributes) {
        currcirc->attributes = atlist.head;
        currcirc->attr_count = atlist.count;
        atlist.clear();
    }
    reset_circuit_scope();
}

// One kind of port or constant statement: its flag, the words of its
// messages and the checks that reject an existing net, in order.
struct Declaration {
    unsigned flag;
    const char* subject;  // "Primary input", ...
    struct Check {
        unsigned flag;
        const char* as;   // text after "is already declared"
    } checks[4];
    std::vector<dicte*>* ports;  // nullptr for constants
};

const Declaration input_decl{PI, "Primary input",
    {{PI, ""}, {PO, " as a primary output"}, {PIO, " as a primary input/output"}}, &pilist};
const Declaration output_decl{PO, "Primary output",
    {{PO, ""}, {PI, " as a primary input"}, {PIO, " as a primary input/output"}}, &polist};
const Declaration io_decl{PIO, "Primary input/output",
    {{PIO, ""}, {PO, " as a primary output"}, {PI, " as a primary input"}}, &piolist};
const Declaration zero_decl{CZERO, "Constant zero",
    {{PI, " as a primary input"}, {GO, " as a gate output"}, {PIO, " as a primary input/output"},
     {CONE, " as constant one"}}, nullptr};
const Declaration one_decl{CONE, "Constant one",
    {{PI, " as a primary input"}, {GO, " as a gate output"}, {PIO, " as a primary input/output"},
     {CZERO, " as constant zero"}}, nullptr};

// The message suffix that rejects an existing entry, or nullptr.
const char* rejection(const Declaration& d, const dicte* e)
{
    if (e->type == DICT_GATE) return " as a gate";
    if (e->type == DICT_NETWORK) return " as a circuit";
    for (const Declaration::Check& c : d.checks)
        if (c.as && (e->as_net()->flags & c.flag)) return c.as;
    return nullptr;
}

void declare_one(const Declaration& d, const std::string& name)
{
    dicte* e = dict_find(name);
    if (!e) {
        e = find_or_make_net(name, nullptr, d.flag);
    } else if (const char* as = rejection(d, e)) {
        report_error("%s %s is already declared%s\n", d.subject, name.c_str(), as);
        explain_duplicate(d.subject, name);
        return;
    } else {
        e->as_net()->flags |= d.flag;
    }
    if (d.ports && e) d.ports->push_back(e);
}

// Declares the labels, then the listed names; consumes both lists.
void declare(const Declaration& d)
{
    for (const std::string& name : lablist) declare_one(d, name);
    for (const std::string& name : idlist) declare_one(d, name);
    lablist.clear();
    idlist.clear();
}

}  // namespace

void begin_description()
{
    SpaceScope scope("newckt");
    dict_clear();
    nwhead = nwtail = nullptr;
    nwcount = 0;
    atlist.clear();
    faultlist.clear();
    cktbad = 0;
}

void start_plain_circuit()
{
    SpaceScope scope("startckt1");
    start_circuit(false, false);
}

void start_circuit_with_names()
{
    SpaceScope scope("startckt2");
    start_circuit(true, false);
}

void start_circuit_with_attributes()
{
    SpaceScope scope("startckt3");
    start_circuit(false, true);
}

void start_circuit_with_names_and_attributes()
{
    SpaceScope scope("startckt4");
    start_circuit(true, true);
}

// A header line that failed to parse still opens a circuit: an unnamed
// record, so that the statements and the end line that follow never touch
// the previous circuit. Pending labels are dropped.
void start_unparsed_circuit()
{
    SpaceScope scope("errckt");
    currcirc = make_record<network>();
    currcirc->where = note_circuit_open();
    reset_circuit_scope();
}

void add_circuit_names()
{
    SpaceScope scope("addnetid");
    name_circuit(lablist);
    name_circuit(idlist);
}

void declare_inputs()
{
    SpaceScope scope("addin");
    declare(input_decl);
}

void declare_outputs()
{
    SpaceScope scope("addout");
    declare(output_decl);
}

void declare_ioputs()
{
    SpaceScope scope("addio");
    declare(io_decl);
}

void declare_zeros()
{
    SpaceScope scope("addzero");
    declare(zero_decl);
}

void declare_ones()
{
    SpaceScope scope("addone");
    declare(one_decl);
}

void keep_wire_name() { keep_idval("swireid", wireid); }

// The statement's attributes go in front of those of earlier wire
// statements for the same net. A name that is a gate or a circuit is
// reported by find_or_make_net and its attributes are dropped.
void add_wire_attributes()
{
    SpaceScope scope("addwire");
    explain_wire_attributes(atlist);
    dicte* e = find_or_make_net(wireid, nullptr, 0);
    if (e && atlist.head) {
        net* n = e->as_net();
        atlist.tail->next = n->attributes;
        n->attributes = atlist.head;
        n->attr_count += atlist.count;
    }
    atlist.clear();
}

void start_id_list() { start_list_with_idval("savid1", idlist); }

void extend_id_list()
{
    SpaceScope scope("savid2");
    idlist.push_back(idval);
}

int numeric(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return 1;
}

std::string next_circuit_name() { return next_generated_name('N', network_name); }
