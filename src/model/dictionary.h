// The symbol dictionary: 256 buckets of dicte chains, newest entry first.
//
// Bucket and chain order are observable (they fix the order of internal
// nets), so they are kept exactly. Two side indexes make the common
// operations cheap: a name index for lookups, and a list per entry kind
// for removing or counting all entries of one kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

constexpr int DICT_BUCKETS = 256;

// The bucket of a name: the byte sum modulo 256.
unsigned dict_bucket(std::string_view name);

// Adds a new entry at the head of its chain; nullptr when the name is
// already linked (of any kind).
dicte* dict_add(std::string_view name, short type, void* value);
// dict_add for a name the caller has just looked up and found unlinked:
// skips the second lookup.
dicte* dict_add_absent(std::string_view name, short type, void* value);
// Makes room for about this many names at once (a hint; the table grows
// past it as needed).
void dict_reserve(std::size_t names);
// The names the table takes before it next grows.
std::size_t dict_room();
// The first linked entry of that name in chain order, or nullptr.
dicte* dict_find(std::string_view name);
// Starts fetching what looking up these names will read, so that the
// lookups that follow do not wait for memory one after the other.
void dict_prefetch(const std::vector<std::string>& names);
void dict_prefetch(std::string_view name);
// Unlinks every entry of a kind; 1 when at least one was unlinked.
int dict_unlink_kind(short type);
// dict_unlink_kind of the nets, then of the gates (a circuit's names go).
void dict_unlink_nets_and_gates();
// Releases every entry and empties the table.
int dict_clear();
// Number of linked entries of a kind.
int dict_count(short type);
// Iterates the linked entries of one kind: buckets 0..255, each chain from
// its head. Start with cursor = nullptr; ends with cursor = nullptr, index 0.
void dict_next_of_kind(short type, dicte*& cursor, int& index);
// Every linked entry of a kind, in the order dict_next_of_kind gives them.
std::vector<dicte*> dict_entries_of_kind(short type);
// Links an entry (removed earlier) at the head of its stored bucket.
void dict_relink(dicte* entry);
// Links the ids of the network's nets (netlist order), then of its gates.
void link_network_names(network* nw);
// Unlinks this very entry; 1 when it was linked.
int dict_unlink(dicte* entry);
// An unlinked copy of an entry (same type, bucket and value).
dicte* dict_copy_entry(const dicte* entry);
// Releases an entry; callers unlink it first.
void release_entry(dicte* entry);
// Head of a bucket's chain (for tests and dumps).
dicte* dict_bucket_head(int bucket);

// "__C" and a counter starting at 1, written with at least six digits.
std::string next_internal_name();
// Starts the internal names again from the first (between descriptions).
void reset_internal_names();
