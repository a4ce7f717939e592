// Builders of labels, attribute lists and gate statements.
#include "frontend/construct.h"
#include "frontend/builders.h"
#include "frontend/generated_names.h"
#include "frontend/report.h"
#include "frontend/statement_checks.h"
#include "frontend/token_places.h"
#include "frontend/vocab.h"
#include "frontend/word_buffers.h"
#include "model/dictionary.h"
#include "model/globals.h"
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

// next_gate_name() gives a name the dictionary does not hold.
dicte* register_generated_name(gate* g) { return dict_add_absent(next_gate_name(), DICT_GATE, g); }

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
        if (generated_form(label, 'G') && dict_find(label)) {
            g->id = register_generated_name(g);
            continue;
        }
        g->id = dict_add(label, DICT_GATE, g);
        if (!g->id) {
            report_error("Duplicate gate name %s\n", label.c_str());
            explain_duplicate("gate", label);
        }
    }
    lablist.clear();
}

void connect_pins(gate* g, const std::vector<std::string>& names, unsigned kind)
{
    for (const std::string& name : names) {
        dicte* e = find_or_make_net(name, g, kind);
        g->pins.push_back(e ? e->as_net() : nullptr);
    }
}

// The gate of the statement, named, typed and connected; appended to the
// circuit's gates. Consumes the labels and the pin name lists.
gate* build_gate()
{
    dict_prefetch(inlist);
    dict_prefetch(outlist);
    gate* g = make_record<gate>();
    name_gate(g);
    g->ctype = ocval;
    g->type = gate_type_code(ocval);
    g->where = statement_lines();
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

void start_label_list() { start_list_with_idval("addlab1", lablist); }

void extend_label_list()
{
    SpaceScope scope("addlab2");
    lablist.push_back(idval);
}

void keep_gate_type() { keep_idval("savtyp", ocval); }

void keep_attribute_name() { keep_idval("svattrn", anval); }

void append_value_attribute()
{
    SpaceScope scope("attrsav1");
    atlist.append(single_value_attribute());
}

void append_list_attribute()
{
    SpaceScope scope("attrsav2");
    atlist.append(list_attribute());
}

void start_attributes_with_value()
{
    SpaceScope scope("attrsav3");
    atlist.clear();
    atlist.append(single_value_attribute());
}

void start_attributes_with_list()
{
    SpaceScope scope("attrsav4");
    atlist.clear();
    atlist.append(list_attribute());
}

void add_gate_statement_with_attributes()
{
    SpaceScope scope("addgate1");
    gate* g = build_gate();
    g->attributes = atlist.head;
    g->attr_count = atlist.count;
    atlist.clear();
}

void add_gate_statement()
{
    SpaceScope scope("addgate1");
    build_gate();
}

std::string next_gate_name() { return next_generated_name('G', gate_number); }
