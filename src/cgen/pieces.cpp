#include "cgen/pieces.h"

#include <utility>

namespace cgen {

FunctionPieces::FunctionPieces(std::FILE* out, std::string name, std::string parameters, std::string arguments,
                               int limit)
    : out_(out), name_(std::move(name)), parameters_(std::move(parameters)), arguments_(std::move(arguments)),
      limit_(limit)
{
}

std::FILE* FunctionPieces::statement()
{
    if (in_piece_ == limit_) {
        std::fputs("}\n\n", out_);
        in_piece_ = 0;
    }
    if (in_piece_ == 0) std::fprintf(out_, "static void %s_%d(%s)\n{\n", name_.c_str(), pieces_++, parameters_.c_str());
    ++in_piece_;
    return out_;
}

void FunctionPieces::finish()
{
    if (in_piece_ > 0) std::fputs("}\n\n", out_);
    in_piece_ = 0;
    std::fprintf(out_, "static void %s(%s)\n{\n", name_.c_str(), parameters_.c_str());
    for (int k = 0; k < pieces_; ++k) std::fprintf(out_, "   %s_%d(%s);\n", name_.c_str(), k, arguments_.c_str());
    if (pieces_ == 0 && parameters_ != "void") std::fprintf(out_, "   (void)%s;\n", arguments_.c_str());
    std::fputs("}\n\n", out_);
}

}  // namespace cgen
