// The network function's evaluation, split for large networks into
// functions of bounded size so that the C compiler's time stays linear.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "model/records.h"

namespace funcgen {

// Gate and storage-output statements per evaluation function.
constexpr std::size_t kStatementsPerPiece = 2000;

// Where the evaluation's statements go: the network function itself, or,
// for a network of more gates than one piece holds, numbered static
// functions NAME_1, NAME_2, ... that the network function calls in order.
// A divider's division by zero returns from the function it is in; the
// flag NAME_ok, set at the end of each piece, carries that return on to the
// network function, so the later pieces do not run either.
class Pieces {
public:
    // Writes the network's comment and the head of the network function
    // (or the flag of the pieces).
    Pieces(const network* nw, std::FILE* out);

    // Called before each statement is written.
    void statement();

    // Ends the evaluation; for a split network writes the network function.
    void finish();

private:
    void close_piece();

    std::FILE* out_;
    std::string name_;
    bool split_;
    std::size_t written_ = 0;
    int pieces_ = 0;
};

}  // namespace funcgen
