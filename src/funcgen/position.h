// Fields of the "position" attribute of distribute and collect gates.
#pragma once

#include <string>

#include "model/records.h"

namespace funcgen {

// One field: bits numbered from the most significant end of the word.
struct Field {
    int start = 0;
    int width = 1;
    bool valid = true;  // false when a bit number is out of range
};

// "p" is the single bit p; "a-b" the bits a to b. A bit number beyond
// what any net holds makes the field invalid.
Field parse_position(const std::string& value);

// The first attribute of the gate named "position", or nullptr.
const attrhold* position_attribute(const gate* g);

}  // namespace funcgen
