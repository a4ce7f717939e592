#include "frontend/word_buffers.h"

#include "model/globals.h"
#include "model/space.h"

void keep_idval(const char* operation, std::string& buffer)
{
    SpaceScope scope(operation);
    buffer = idval;
}

void start_list_with_idval(const char* operation, std::vector<std::string>& list)
{
    SpaceScope scope(operation);
    list.assign(1, idval);
}

void take_idlist(std::vector<std::string>& list)
{
    list = std::move(idlist);
    idlist.clear();
}
