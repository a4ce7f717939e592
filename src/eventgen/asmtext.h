// Writer of the assembler data of the threaded code: every template that
// names a data word, an alignment or an assembler symbol goes through here,
// so the conventions of AsmStyle apply everywhere.
#pragma once

#include <cstdio>
#include <string>

#include "eventgen/asmstyle.h"

namespace eventgen {
class AsmText {
public:
    AsmText(std::FILE* out, const AsmStyle& style) : out_(out), style_(style) {}

    // The section and alignment lines that open the data.
    void data_section() const;
    // A global data symbol: C declaration, .global line and label line.
    void symbol(const char* c_declaration, const std::string& name) const;
    // One data word whose operand is a number.
    void word(long value) const;
    // One data word whose operand is the named symbol.
    void word(const std::string& name) const;
    // One data word: the symbol plus a byte offset ("Name+%d").
    void word_offset(const std::string& name, long offset) const;
    // Head entry i as an operand; entry 0 is the bare symbol.
    void head_word(int i) const;
    // Head entry i, always written with its offset (also +0).
    void head_word_offset(int i) const;
    // The assembler label inside the function that marks a routine.
    void routine_label(const char* name) const;

    // Bytes per data word.
    int word_size() const { return style_.word_size; }

    static std::string numbered(char kind, int number);

private:
    std::string sym(const std::string& name) const { return style_.prefix + name; }

    std::FILE* out_;
    const AsmStyle& style_;
};
}  // namespace eventgen
