/*
 * Writes data words, labels and symbol declarations to out_ as C asm statements, with directive,
 * word size and alignment taken from style_. The text is read again by a C compiler, so a doubled
 * backslash here leaves an escape for that compiler to interpret.
 */
#include "eventgen/asmtext.h"

namespace eventgen {
void AsmText::data_section() const
{
    std::fputs("asm(\"\\t.data\\n\");\n", out_);
    std::fprintf(out_, "asm(\"\\t.align\\t%d\\n\");\n", style_.align);
}

void AsmText::symbol(const char* c_declaration, const std::string& name) const
{
    std::fprintf(out_, "%s\n", c_declaration);
    std::fprintf(out_, "asm(\"\t.global\t%s\\n\");\n", sym(name).c_str());
    std::fprintf(out_, "asm(\"%s:\\n\");\n", sym(name).c_str());
}

void AsmText::word(long value) const
{
    std::fprintf(out_, "asm(\"\\t%s\\t%ld\\n\");\n", style_.word, value);
}

void AsmText::word(const std::string& name) const
{
    std::fprintf(out_, "asm(\"\\t%s\\t%s\\n\");\n", style_.word, sym(name).c_str());
}

void AsmText::word_offset(const std::string& name, long offset) const
{
    std::fprintf(out_, "asm(\"\\t%s\\t%s+%ld\\n\");\n", style_.word, sym(name).c_str(), offset);
}

void AsmText::head_word(int i) const
{
    if (i == 0)
        word("Head");
    else
        head_word_offset(i);
}

// The assembler offset is in bytes, so the index is scaled: with 8-byte words, i = 3 gives
// Head+24.
void AsmText::head_word_offset(int i) const { word_offset("Head", static_cast<long>(style_.word_size) * i); }

void AsmText::routine_label(const char* name) const
{
    std::fprintf(out_, "asm(\"%s:\\n\");\n", sym(name).c_str());
}

std::string AsmText::numbered(char kind, int number)
{
    char text[16];
    // Pads to six digits: 'x' and 42 give x000042.
    std::snprintf(text, sizeof text, "%c%6.6d", kind, number);
    return text;
}
}  // namespace eventgen
