// Globals shared by the grammar actions and every later phase: staging
// lists filled while a circuit is parsed, the finished networks, the error
// flag, the text buffers and the counters for generated names.
//
// The staging lists are vectors; "consuming" a list means taking its
// contents and clearing it.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

// A chain of records linked through `next`, with its tail and count.
template <class T>
struct Chain {
    T* head = nullptr;
    T* tail = nullptr;
    int count = 0;

    void append(T* record)
    {
        record->next = nullptr;
        if (tail)
            tail->next = record;
        else
            head = record;
        tail = record;
        ++count;
    }
    void clear() { *this = Chain{}; }
};

using AttrList = Chain<attrhold>;
using FaultList = Chain<fault>;

// Staging lists of the statement or circuit being parsed.
extern std::vector<std::string> idlist;   // identifiers
extern std::vector<std::string> inlist;   // gate input names
extern std::vector<std::string> outlist;  // gate output names
extern std::vector<std::string> lablist;  // labels
extern AttrList atlist;                   // attributes
extern std::vector<gate*> gatestage;      // gates of the circuit
extern std::vector<dicte*> pilist, polist, piolist;  // port nets' entries
extern FaultList faultlist;               // faults of the circuit
extern std::vector<std::string> subcktlist;  // called but undefined circuits

extern network* currcirc;
extern network* nwhead;
extern network* nwtail;
extern int nwcount;

extern int cktbad;

extern int network_name;
extern int gate_number;
extern int dicte_number;

// Text buffers: at most TEXT_MAX characters each.
constexpr std::size_t TEXT_MAX = 500;
extern std::string idval, ocval, anval, wireid, fltgate, fltio, flttype, fltext;

// Listing state.
extern int curlw;
extern char nsep;

// Appends a network to the nwhead list.
void append_network(network* nw);
// Clears every global to its starting value (used between test runs).
void reset_globals();
