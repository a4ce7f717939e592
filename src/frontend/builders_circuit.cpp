// Builders of the compilation and circuit start, circuit names, ports,
// constants and wire statements, and the identifier lists they share.
#include "flatten/construct.h"
#include "frontend/builders.h"
#include "frontend/generated_names.h"
#include "frontend/report.h"
#include "frontend/word_buffers.h"
#include "model/conngbls.h"
#include "model/dictionary.h"
#include "model/pool.h"
#include "model/space.h"

namespace {

// What every circuit start ends with: a fresh set of net and gate names
// and empty staging lists (attributes and faults stay).
void startckt()
{
    dicttrm(DICT_NET);
    dicttrm(DICT_GATE);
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
    anx(lablist);
    if (with_names) anx(idlist);
    if (with_attributes) {
        currcirc->attributes = atlist.head;
        currcirc->attr_count = atlist.count;
        atlist.clear();
    }
    startckt();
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
    dicte* e = dictget(name);
    if (!e) {
        e = makenet(name, nullptr, d.flag);
    } else if (const char* as = rejection(d, e)) {
        report_error("%s %s is already declared%s\n", d.subject, name.c_str(), as);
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

void newckt()
{
    SpaceScope scope("newckt");
    dictcln();
    nwhead = nwtail = nullptr;
    nwcount = 0;
    atlist.clear();
    faultlist.clear();
    cktbad = 0;
}

void startckt1()
{
    SpaceScope scope("startckt1");
    start_circuit(false, false);
}

void startckt2()
{
    SpaceScope scope("startckt2");
    start_circuit(true, false);
}

void startckt3()
{
    SpaceScope scope("startckt3");
    start_circuit(false, true);
}

void startckt4()
{
    SpaceScope scope("startckt4");
    start_circuit(true, true);
}

// A header line that failed to parse still opens a circuit: an unnamed
// record, so that the statements and the end line that follow never touch
// the previous circuit. Pending labels are dropped.
void errckt()
{
    SpaceScope scope("errckt");
    currcirc = make_record<network>();
    startckt();
}

void addnetid()
{
    SpaceScope scope("addnetid");
    anx(lablist);
    anx(idlist);
}

void addin()
{
    SpaceScope scope("addin");
    declare(input_decl);
}

void addout()
{
    SpaceScope scope("addout");
    declare(output_decl);
}

void addio()
{
    SpaceScope scope("addio");
    declare(io_decl);
}

void addzero()
{
    SpaceScope scope("addzero");
    declare(zero_decl);
}

void addone()
{
    SpaceScope scope("addone");
    declare(one_decl);
}

void swireid() { keep_idval("swireid", wireid); }

// The statement's attributes go in front of those of earlier wire
// statements for the same net. A name that is a gate or a circuit is
// reported by makenet and its attributes are dropped.
void addwire()
{
    SpaceScope scope("addwire");
    dicte* e = makenet(wireid, nullptr, 0);
    if (e && atlist.head) {
        net* n = e->as_net();
        atlist.tail->next = n->attributes;
        n->attributes = atlist.head;
        n->attr_count += atlist.count;
    }
    atlist.clear();
}

void savid1() { start_list_with_idval("savid1", idlist); }

void savid2()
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

std::string nwname() { return next_generated_name('N', network_name); }
