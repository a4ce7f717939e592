// Builders of labels, attribute lists and gate statements.
#include "flatten/construct.h"
#include "frontend/builders.h"
#include "frontend/generated_names.h"
#include "frontend/report.h"
#include "frontend/vocab.h"
#include "frontend/word_buffers.h"
#include "model/conngbls.h"
#include "model/dictionary.h"
#include "model/pool.h"
#include "model/space.h"

namespace {

attrhold* single_value_attribute()
{
    attrhold* a = make_record<attrhold>();
    a->name = anval;
    a->values.push_back(idval);
    return a;
}

// The identifier list becomes the values; the list is consumed.
attrhold* list_attribute()
{
    attrhold* a = make_record<attrhold>();
    a->name = anval;
    take_idlist(a->values);
    return a;
}

// gatename() gives a name the dictionary does not hold.
dicte* register_generated_name(gate* g) { return dictadd_absent(gatename(), DICT_GATE, g); }

// Names the gate by its labels, or by a generated name when it has none.
// A label of the generated form that is taken yields a fresh generated
// name. The gate's id is the entry of the last registration.
void name_gate(gate* g)
{
    if (lablist.empty()) {
        g->id = register_generated_name(g);
        return;
    }
    for (const std::string& label : lablist) {
        if (generated_form(label, 'G') && dictget(label)) {
            g->id = register_generated_name(g);
            continue;
        }
        g->id = dictadd(label, DICT_GATE, g);
        if (!g->id) report_error("Duplicate gate name %s\n", label.c_str());
    }
    lablist.clear();
}

void connect_pins(gate* g, const std::vector<std::string>& names, unsigned kind)
{
    for (const std::string& name : names) {
        dicte* e = makenet(name, g, kind);
        g->pins.push_back(e ? e->as_net() : nullptr);
    }
}

// The gate of the statement, named, typed and connected; appended to the
// circuit's gates. Consumes the labels and the pin name lists.
gate* build_gate()
{
    gate* g = make_record<gate>();
    name_gate(g);
    g->ctype = ocval;
    g->type = dectyp(ocval);
    g->input_count = static_cast<int>(inlist.size());
    g->output_count = static_cast<int>(outlist.size());
    g->pins.reserve(inlist.size() + outlist.size());
    connect_pins(g, inlist, GI);
    connect_pins(g, outlist, GO);
    inlist.clear();
    outlist.clear();
    gatestage.push_back(g);
    return g;
}

}  // namespace

void addlab1() { start_list_with_idval("addlab1", lablist); }

void addlab2()
{
    SpaceScope scope("addlab2");
    lablist.push_back(idval);
}

void savtyp() { keep_idval("savtyp", ocval); }

void svattrn() { keep_idval("svattrn", anval); }

void attrsav1()
{
    SpaceScope scope("attrsav1");
    atlist.append(single_value_attribute());
}

void attrsav2()
{
    SpaceScope scope("attrsav2");
    atlist.append(list_attribute());
}

void attrsav3()
{
    SpaceScope scope("attrsav3");
    atlist.clear();
    atlist.append(single_value_attribute());
}

void attrsav4()
{
    SpaceScope scope("attrsav4");
    atlist.clear();
    atlist.append(list_attribute());
}

void addgate1()
{
    SpaceScope scope("addgate1");
    gate* g = build_gate();
    g->attributes = atlist.head;
    g->attr_count = atlist.count;
    atlist.clear();
}

void addgate2()
{
    SpaceScope scope("addgate1");
    build_gate();
}

std::string gatename() { return next_generated_name('G', gate_number); }
