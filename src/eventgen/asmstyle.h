// The target's assembler conventions, held in one place: every template of
// the threaded code derives its data words, alignment and symbol names
// from an AsmStyle.
#pragma once

namespace eventgen {
struct AsmStyle {
    const char* word;     // data-word directive
    int word_size;        // bytes per data word (one record field)
    int align;            // operand of .align
    const char* prefix;   // prefix of a C name at assembler level
};

// This host: x86-64 ELF, 64-bit pointers, C names as they are.
constexpr AsmStyle host_style{".quad", 8, 8, ""};
// 32-bit targets whose C names carry a leading underscore.
constexpr AsmStyle underscore32_style{".long", 4, 4, "_"};
}  // namespace eventgen
