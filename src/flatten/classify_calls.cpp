#include "flatten/classify_calls.h"

#include <unordered_set>

#include "model/dictionary.h"
#include "model/globals.h"
#include "model/program.h"
#include "model/space.h"

void classify_calls(network* list)
{
    if (cktbad) return;
    SpaceScope scope("sgtype2()");
    std::unordered_set<std::string> listed(subcktlist.begin(), subcktlist.end());
    for (network* nw = list; nw; nw = nw->next) {
        for (gate* g : nw->gatelist) {
            if (g->type != gt::CALL) continue;
            dicte* e = dict_find(g->ctype);
            if (e && e->type == DICT_NETWORK) {
                g->calltype = e->as_network()->kind;
                continue;
            }
            g->calltype = gt::UNDEFINED_CALL;
            if (listed.insert(g->ctype).second) subcktlist.push_back(g->ctype);
        }
    }
}
