#include "model/globals.h"

std::vector<std::string> idlist, inlist, outlist, lablist;
AttrList atlist;
std::vector<gate*> gatestage;
std::vector<dicte*> pilist, polist, piolist;
FaultList faultlist;
std::vector<std::string> subcktlist;

network* currcirc = nullptr;
network* nwhead = nullptr;
network* nwtail = nullptr;
int nwcount = 0;

int cktbad = 0;

int network_name = 1;
int gate_number = 1;
int dicte_number = 1;

std::string idval, ocval, anval, wireid, fltgate, fltio, flttype, fltext;

int curlw = 0;
char nsep = '\t';


void append_network(network* nw)
{
    nw->next = nullptr;
    if (nwtail)
        nwtail->next = nw;
    else
        nwhead = nw;
    nwtail = nw;
    ++nwcount;
}

void reset_globals()
{
    idlist.clear();
    inlist.clear();
    outlist.clear();
    lablist.clear();
    atlist.clear();
    gatestage.clear();
    pilist.clear();
    polist.clear();
    piolist.clear();
    faultlist.clear();
    subcktlist.clear();
    currcirc = nwhead = nwtail = nullptr;
    nwcount = 0;
    cktbad = 0;
    network_name = gate_number = dicte_number = 1;
    idval.clear();
    ocval.clear();
    anval.clear();
    wireid.clear();
    fltgate.clear();
    fltio.clear();
    flttype.clear();
    fltext.clear();
    curlw = 0;
    nsep = '\t';
}
