// A long run of generated statements split into static functions of bounded
// size, so that the C compiler's time stays linear in the design: pieces
// NAME_0, NAME_1, ... of at most `limit` statements each, then NAME calling
// them in order. Every piece and NAME take the same parameters.
#pragma once

#include <cstdio>
#include <string>

namespace cgen {

class FunctionPieces {
public:
    // `parameters` as in a prototype ("void", "char *o"); `arguments` the
    // names passed on ("", "o").
    FunctionPieces(std::FILE* out, std::string name, std::string parameters = "void",
                   std::string arguments = "", int limit = 2000);
    FunctionPieces(const FunctionPieces&) = delete;
    FunctionPieces& operator=(const FunctionPieces&) = delete;

    // The stream for the next statement, in a piece with room for it.
    std::FILE* statement();
    // Closes the last piece and writes NAME.
    void finish();

private:
    std::FILE* out_;
    std::string name_, parameters_, arguments_;
    int limit_;
    int pieces_ = 0;
    int in_piece_ = 0;  // statements in the open piece; 0: none open
};

}  // namespace cgen
