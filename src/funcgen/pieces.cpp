#include "funcgen/pieces.h"

#include "cgen/ctext.h"

namespace funcgen {

Pieces::Pieces(const network* nw, std::FILE* out)
    : out_(out), name_(nw->cname), split_(nw->gatelist.size() > kStatementsPerPiece)
{
    std::fprintf(out_, "\n/* %s */\n", cgen::comment_text(nw->name()).c_str());
    if (split_)
        std::fprintf(out_, "static int %s_ok;\n", name_.c_str());
    else
        std::fprintf(out_, "void %s(void)\n{\n", name_.c_str());
}

void Pieces::statement()
{
    if (!split_) return;
    if (written_ == kStatementsPerPiece) close_piece();
    if (written_ == 0) std::fprintf(out_, "\nstatic void %s_%d(void)\n{\n", name_.c_str(), ++pieces_);
    ++written_;
}

void Pieces::finish()
{
    if (!split_) {
        std::fputs("}\n", out_);
        return;
    }
    if (written_ > 0) close_piece();
    std::fprintf(out_, "\nvoid %s(void)\n{\n", name_.c_str());
    for (int k = 1; k <= pieces_; ++k)
        std::fprintf(out_, "   %s_ok = 0;\n   %s_%d();\n   if (!%s_ok) return;\n", name_.c_str(), name_.c_str(), k,
                     name_.c_str());
    std::fputs("}\n", out_);
}

void Pieces::close_piece()
{
    std::fprintf(out_, "   %s_ok = 1;\n}\n", name_.c_str());
    written_ = 0;
}

}  // namespace funcgen
