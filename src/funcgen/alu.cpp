// The ALU: a switch over the control word, one case per function of the
// table its attributes give.
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "cgen/target.h"
#include "frontend/builders.h"  // numeric
#include "funcgen/blockrules.h"
#include "funcgen/blocks.h"

namespace funcgen {
namespace {

// Writes the C text of one ALU gate. alu_code first gathers the attributes into an AluShape, then
// checks the pins against it, which fixes the result width and the place of each operand. Errors
// found in these two steps end the work before anything is written. After that it prints a block
// that packs bit lists into temporaries, switches on the control word, masks the result, sets the
// status outputs and spreads the result bits. A function without an implementation is reported
// only while its case is being written.
const char* const function_names[] = {
    "not_a", "nor", "not_a_and_b", "con_zero", "nand", "not_b", "xor", "a_and_not_b", "not_a_or_b", "xnor", "b",
    "and", "con_one", "a_or_not_b", "or", "a", "subtract", "add", "incr_b", "decr_b", "decr_a", "incr_a", "b_minus_a",
};
// Functions are numbered from 1, so the 23 names above take 1 to 23, and "af01" to "af19" take 24
// to 42.
constexpr int first_unimplemented = 24;  // "af01"
constexpr int last_function = 42;        // "af19"

// A number with C base detection (a leading 0 is octal).
long number(const std::string& v) { return std::strtol(v.c_str(), nullptr, 0); }

// These values index AluShape::status and must keep the order of the names in status_attribute.
enum Status { ALL_ZERO, ALL_ONES, CARRY_OUT };

// Zero means absent in both arrays, which is why functions and status positions count from 1. Once
// set, failed stays set; the remaining attributes are still read, so one run can report several
// errors.
struct AluShape {
    int control_width = 0;
    std::array<int, 64> table{};       // function number per code, 0 when none
    std::array<int, 3> status{};       // number (1, 2, 3) of each status output, 0 when absent
    int status_count = 0;
    bool failed = false;
};

// Adds `bits` control bits for value `v`; the control word is one C word,
// so the total may not pass 32.
void add_control_bits(const gate* g, const std::string& v, long bits, AluShape& s)
{
    // Compared by subtraction so that a huge count cannot overflow a sum. With 30 bits taken, 2
    // more fit and 3 are reported.
    if (bits > 32 - s.control_width) {
        report_error("ALU %s control width out of range at %s\n", g->name(), v.c_str());
        s.failed = true;
    } else {
        s.control_width += static_cast<int>(bits);
    }
}

// Only the total width matters here: the values "4" and "carryin" give 5 control bits. The caller
// owns `seen`, so a repeat is caught even when it stands in a second control attribute.
void control_attribute(const gate* g, const attrhold* a, AluShape& s, bool seen[2])
{
    for (const std::string& v : a->values) {
        if (v == "carryin" || v == "cenable") {
            // The comparison serves as the index: 0 for carryin, 1 for cenable.
            bool& once = seen[v == "cenable"];
            if (once) {
                report_error("ALU %s duplicate control attribute %s\n", g->name(), v.c_str());
                s.failed = true;
            }
            once = true;
            add_control_bits(g, v, 1, s);
        } else if (numeric(v)) {
            add_control_bits(g, v, number(v), s);
        } else {
            report_error("ALU %s invalid control attribute %s\n", g->name(), v.c_str());
            s.failed = true;
        }
    }
}

void status_attribute(const gate* g, const attrhold* a, AluShape& s)
{
    static const char* const names[] = {"all_zero", "all_ones", "carryout"};
    for (const std::string& v : a->values) {
        int which = -1;
        for (int k = 0; k < 3; ++k)
            if (v == names[k]) which = k;
        if (which < 0) {
            report_error("ALU %s invalid status attribute %s\n", g->name(), v.c_str());
            s.failed = true;
        } else if (s.status[which]) {
            report_error("ALU %s duplicate status attribute %s\n", g->name(), v.c_str());
            s.failed = true;
        } else {
            // The number is the output's place among the status outputs, in the order written.
            // "carryout" followed by "all_zero" gives carryout 1 and all_zero 2.
            s.status[which] = ++s.status_count;
        }
    }
}

void function_attribute(const gate* g, const attrhold* a, AluShape& s)
{
    auto invalid = [&](const std::string& v) {
        report_error("ALU %s invalid function attribute %s\n", g->name(), v.c_str());
        s.failed = true;
    };
    const auto& v = a->values;
    // Values come in pairs of control code and function name; an odd one left at the end is
    // reported.
    for (std::size_t i = 0; i < v.size(); i += 2) {
        if (i + 1 == v.size()) {
            invalid(v[i]);
            break;
        }
        // The code indexes a table of 64 entries. Base detection applies here too, so "010" is
        // code 8.
        const bool code_ok = numeric(v[i]) && number(v[i]) <= 63;
        if (!code_ok) invalid(v[i]);
        const int function = alu_function_code(v[i + 1].c_str());
        if (function == 0) invalid(v[i + 1]);
        // Keeps a code rejected above from being used as an index. After a failure, later pairs
        // are still checked for valid codes and names, but no longer for duplicates.
        if (s.failed) continue;
        int& entry = s.table[number(v[i])];
        if (entry) {
            report_error("ALU %s duplicate function definition for %s\n", g->name(), v[i].c_str());
            s.failed = true;
        } else {
            entry = function;
        }
    }
}

AluShape alu_attributes(const gate* g)
{
    AluShape s;
    bool seen[2] = {false, false};
    for (const attrhold* a = g->attributes; a; a = a->next) {
        if (a->name == "control")
            control_attribute(g, a, s, seen);
        else if (a->name == "status")
            status_attribute(g, a, s);
        else if (a->name == "function")
            function_attribute(g, a, s);
        else {
            report_error("ALU %s invalid attribute %s\n", g->name(), a->name.c_str());
            s.failed = true;
        }
    }
    return s;
}

// W is the result width in bits, whether the result is one word or a row of one-bit outputs. Each
// operand records its first pin, its pin count and whether it is a bit list.
struct AluPins {
    int W = 0;
    int results = 0;  // result outputs: 1 for a word
    Operand a, b, c;
};

// Outputs follow the inputs in g->pins, so for an output `first` counts from the first output. The
// loop runs on after a bad pin so that each one is reported.
bool check_one_bit(const gate* g, int first, int count, bool output)
{
    bool good = true;
    for (int i = first; i < first + count; ++i) {
        const net* n = g->pins[output ? g->input_count + i : i];
        if (!one_bit(n)) {
            report_error("ALU %s %s %s invalid width\n", g->name(), output ? "output" : "input", n->name());
            good = false;
        }
    }
    return good;
}

bool alu_outputs(const gate* g, const AluShape& s, AluPins& p)
{
    bool good = true;
    if (s.control_width < 1) {
        report_error("ALU %s no control inputs specified\n", g->name());
        good = false;
    }
    // At least one output must remain for the result. This returns at once, because the result
    // count below would otherwise be under 1.
    if (g->output_count < s.status_count + 1) {
        report_error("ALU %s invalid output count\n", g->name());
        return false;
    }
    // The results come first and the status outputs last. Ten outputs with two statuses leave
    // eight one-bit results, so W is 8; a single result takes W from its own net.
    p.results = g->output_count - s.status_count;
    if (p.results == 1) {
        p.W = g->pins[g->input_count]->width;
    } else {
        p.W = p.results;
        // The check stands before && so that it runs, and reports, even when an error was found
        // earlier.
        good = check_one_bit(g, 0, p.results, true) && good;
    }
    return check_one_bit(g, p.results, s.status_count, true) && good;
}

// One operand from pin `first`: a bit list of `width` one-bit pins when
// the first is one bit wide, else one word `width` bits wide. `rest` is
// how many pins must follow a bit list.
bool alu_operand(const gate* g, int first, int width, int rest, bool exact, Operand& op)
{
    const int n = g->input_count;
    auto bad_count = [&] {
        report_error("ALU %s invalid input count\n", g->name());
        return false;
    };
    // Tested before the pin is read, since the pins from index n on are outputs.
    if (first >= n) return bad_count();
    if (one_bit(g->pins[first])) {
        op = {first, width, true};
        // The last operand must use up the inputs exactly; the others must leave at least `rest`
        // pins. With W 8, 4 control bits and bit lists throughout, 20 inputs are needed: a has 20
        // left and needs 10, b has 12 and needs 9, and c has exactly 4.
        if (exact ? n - first != width : n - first < width + rest) return bad_count();
        return check_one_bit(g, first, width, false);
    }
    op = {first, 1, false};
    if (exact && n - first != 1) return bad_count();
    if (g->pins[first]->width != width) {
        report_error("ALU %s input %s invalid width\n", g->name(), g->pins[first]->name());
        return false;
    }
    return true;
}

bool alu_inputs(const gate* g, const AluShape& s, AluPins& p)
{
    // Each of the three operands takes at least one pin.
    if (g->input_count < 3) {
        report_error("ALU %s invalid input count\n", g->name());
        return false;
    }
    // The order matters: each operand starts where the one before it ended, and && stops before a
    // start is computed from an operand that failed.
    return alu_operand(g, 0, p.W, 2, false, p.a) && alu_operand(g, p.a.first + p.a.count, p.W, 1, false, p.b) &&
           alu_operand(g, p.b.first + p.b.count, s.control_width, 0, true, p.c);
}

// Names as they appear in the generated text, either a net's own name or that of a temporary
// holding packed bits.
struct AluNames {
    std::string A, B, C, Z, CO;
    int on = 1, off = 0;  // the carry output's values
};

void function_code(const gate* g, int function, const AluPins& p, const AluNames& n, bool carry, std::FILE* out)
{
    const char* Z = n.Z.c_str();
    const char* A = n.A.c_str();
    const char* B = n.B.c_str();
    // Arithmetic cases set this pair, and the carry is then on when the first is greater than the
    // second. Logic cases leave it null, which gives a constant off carry.
    const char* compare_first = nullptr;
    const char* compare_second = nullptr;
    switch (function) {
    case 1: std::fprintf(out, "\t    %s = ~%s;\n", Z, A); break;
    case 2: std::fprintf(out, "\t    %s = ~(%s|%s);\n", Z, A, B); break;
    case 3: std::fprintf(out, "\t    %s = (~%s)&%s;\n", Z, A, B); break;
    case 4: std::fprintf(out, "\t    %s = 0;\n", Z); break;
    case 5: std::fprintf(out, "\t    %s = ~(%s&%s);\n", Z, A, B); break;
    case 6: std::fprintf(out, "\t    %s = ~%s;\n", Z, B); break;
    case 7: std::fprintf(out, "\t    %s = %s^%s;\n", Z, A, B); break;
    case 8: std::fprintf(out, "\t    %s = %s&(~%s);\n", Z, A, B); break;
    case 9: std::fprintf(out, "\t    %s = (~%s)|%s;\n", Z, A, B); break;
    case 10: std::fprintf(out, "\t    %s = ~(%s^%s);\n", Z, A, B); break;
    case 11: std::fprintf(out, "\t    %s = %s;\n", Z, B); break;
    case 12: std::fprintf(out, "\t    %s = %s&%s;\n", Z, A, B); break;
    case 13:
        if (p.W == 32)
            std::fprintf(out, "\t    %s = ~0;\n", Z);
        else
            std::fprintf(out, "\t    %s = %d;\n", Z, decimal_mask(p.W));
        break;
    case 14: std::fprintf(out, "\t    %s = %s|(~%s);\n", Z, A, B); break;
    case 15: std::fprintf(out, "\t    %s = %s|%s;\n", Z, A, B); break;
    case 16: std::fprintf(out, "\t    %s = %s;\n", Z, A); break;
    // A borrow occurs when b is greater than a: for 3-5 the test 5>3 turns the carry on.
    case 17: std::fprintf(out, "\t    %s = %s-%s;\n", Z, A, B), compare_first = B, compare_second = A; break;
    case 18: std::fprintf(out, "\t    %s = %s+%s;\n", Z, A, B), compare_first = A, compare_second = Z; break;
    case 19: std::fprintf(out, "\t    %s = %s+1;\n", Z, B), compare_first = B, compare_second = Z; break;
    case 20: std::fprintf(out, "\t    %s = %s-1;\n", Z, B), compare_first = Z, compare_second = B; break;
    case 21: std::fprintf(out, "\t    %s = %s-1;\n", Z, A), compare_first = Z, compare_second = A; break;
    case 22: std::fprintf(out, "\t    %s = %s+1;\n", Z, A), compare_first = A, compare_second = Z; break;
    case 23: std::fprintf(out, "\t    %s = %s-%s;\n", Z, B, A), compare_first = A, compare_second = B; break;
    default:
        if (function >= first_unimplemented && function <= last_function)
            report_error("ALU %s function not implemented yet\n", g->name());
        else
            report_error("ALU %s Don't know how to generate code for %d\n", g->name(), function);
        // The caller has already opened the case and closes it afterwards, so the braces still
        // balance.
        return;
    }
    // Without a carry output CO is empty and must not be printed.
    if (!carry) return;
    const char* CO = n.CO.c_str();
    if (compare_first)
        std::fprintf(out, "\t    if ((%s)%s>(%s)%s) %s = %d; else %s=%d;\n", cgen::word32(), compare_first,
                     cgen::word32(), compare_second, CO, n.on, CO, n.off);
    else
        std::fprintf(out, "\t    %s = %d;\n", CO, n.off);
}

// An active-low flag gets the two values swapped: 0 when the result equals `value`, 1 otherwise.
void status_test(std::FILE* out, const char* Z, const char* value, const net* flag)
{
    const char* name = flag->cname.c_str();
    if (active_low(flag))
        std::fprintf(out, "      if (%s == %s) %s = 0; else %s = 1;\n", Z, value, name, name);
    else
        std::fprintf(out, "      if (%s == %s) %s = 1; else %s = 0;\n", Z, value, name, name);
}

}  // namespace

int alu_function_code(const char* name)
{
    std::string folded;
    for (const char* c = name; *c; ++c) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    // The position in the table plus 1 is the function number: "not_a" gives 1 and "b_minus_a"
    // gives 23.
    for (int k = 0; k < first_unimplemented - 1; ++k)
        if (folded == function_names[k]) return k + 1;
    if (folded.size() == 4 && folded.compare(0, 2, "af") == 0 && std::isdigit(static_cast<unsigned char>(folded[2])) &&
        std::isdigit(static_cast<unsigned char>(folded[3]))) {
        // "af01" gives 24 and "af19" gives 42, while "af00" and "af20" fall through to 0.
        int k = (folded[2] - '0') * 10 + (folded[3] - '0');
        if (k >= 1 && k <= last_function - first_unimplemented + 1) return first_unimplemented + k - 1;
    }
    return 0;
}

void alu_code(gate* g, int, std::FILE* out)
{
    const AluShape s = alu_attributes(g);
    // The errors were reported while the attributes were read, so nothing is added here.
    if (s.failed) return;
    AluPins p;
    if (!alu_outputs(g, s, p) || !alu_inputs(g, s, p)) return;

    const bool z_bits = p.results > 1;
    AluNames n;
    n.A = p.a.bits ? "__a" : input_name(g, p.a.first);
    n.B = p.b.bits ? "__b" : input_name(g, p.b.first);
    n.C = p.c.bits ? "__c" : input_name(g, p.c.first);
    n.Z = z_bits ? "__z" : output_name(g, 0);
    auto status_net = [&](Status which) {
        // Status numbers start at 1, hence the -1. With 20 inputs, 8 results and status number 2,
        // the pin is 20+8+2-1 = 29.
        return s.status[which] ? g->pins[g->input_count + p.results + s.status[which] - 1] : nullptr;
    };
    const net* carry = status_net(CARRY_OUT);
    if (carry) {
        n.CO = carry->cname;
        // Swapping the two values here lets function_code write the carry without knowing its
        // polarity.
        if (active_low(carry)) n.on = 0, n.off = 1;
    }

    std::fputs("   {\n", out);
    // All declarations are written before the first packing statement, as C89 requires within a
    // block.
    if (p.a.bits) declare_temporary(out, "__a");
    if (p.b.bits) declare_temporary(out, "__b");
    if (p.c.bits) declare_temporary(out, "__c");
    if (z_bits) declare_temporary(out, "__z");
    if (p.a.bits) write_packing(out, "      __a = ", g, p.a);
    if (p.b.bits) write_packing(out, "      __b = ", g, p.b);
    if (p.c.bits) write_packing(out, "      __c = ", g, p.c);
    std::fprintf(out, "      switch (%s)\n      {\n", n.C.c_str());
    for (int code = 0; code < 64; ++code) {
        // Codes without a function get no case and reach the default, which prints a message when
        // the generated code runs.
        if (!s.table[code]) continue;
        std::fprintf(out, "\t case %d:\n\t {\n", code);
        function_code(g, s.table[code], p, n, carry != nullptr, out);
        std::fputs("\t }\n\t break;\n", out);
    }
    std::fputs("\t default:\n\t {\n", out);
    // The doubled escapes survive this fprintf, so the generated call contains %d and \n.
    std::fprintf(out, "\t    fprintf(stderr,\"Invalid ALU select combination %%d\\n\",%s);\n", n.C.c_str());
    std::fputs("\t }\n\t break;\n      }\n", out);
    const char* Z = n.Z.c_str();
    // Operators such as ~ can set bits above the width: with W 4, ~5 masked with 15 gives 10. This
    // must precede the status tests and the spreading, which read the masked value; at 32 bits
    // there is nothing to cut off.
    if (p.W < 32) std::fprintf(out, "      %s &= %d;\n", Z, decimal_mask(p.W));
    if (const net* zero = status_net(ALL_ZERO)) status_test(out, Z, "0", zero);
    // All ones means equal to the mask, 255 for W 8. The temporary string lives until the call
    // returns, so its c_str() stays valid.
    if (const net* ones = status_net(ALL_ONES))
        status_test(out, Z, p.W == 32 ? "~0" : std::to_string(decimal_mask(p.W)).c_str(), ones);
    // Copies __z to the one-bit outputs once it holds its final, masked value.
    if (z_bits) write_spread(out, g, 0, p.W, 1, "      ", "      ");
    std::fputs("   }\n", out);
}

}  // namespace funcgen
