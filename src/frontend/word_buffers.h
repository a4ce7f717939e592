// Small moves of the scanner's word into the buffers and lists that the
// statement builders read later.
#pragma once

#include <string>
#include <vector>

// Copies idval into `buffer`; `operation` names the out-of-space message.
void keep_idval(const char* operation, std::string& buffer);
// Makes `list` a one-name list holding idval.
void start_list_with_idval(const char* operation, std::vector<std::string>& list);
// Moves the identifier list into `list` and empties it.
void take_idlist(std::vector<std::string>& list);
