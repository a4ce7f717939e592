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
    // Swapped, not moved: the list being read keeps a buffer for the next
    // statement instead of growing a new one word by word.
    list.swap(idlist);
    idlist.clear();
}
