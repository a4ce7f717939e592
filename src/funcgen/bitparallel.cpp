#include "funcgen/bitparallel.h"

#include <algorithm>
#include <string>

#include "cgen/ctext.h"
#include "cgen/number_text.h"
#include "cgen/pieces.h"
#include "cgen/vectorio.h"
#include "model/globals.h"
#include "runtime/text.h"

namespace funcgen {

// Straight code keeps the net words in separate variables: the C compiler
// handles long runs of statements over them much faster than over one
// array. The operation table indexes one array.
std::string bit_word(int w, BitCode form)
{
    const std::string number = std::to_string(w);
    return form == BitCode::straight ? "bp_n" + number : bit_word_array + ("[" + number + "]");
}

namespace {

std::string word(int w, BitCode form) { return bit_word(w, form); }

const char* join_text(BitOpKind kind)
{
    switch (kind) {
    case BitOpKind::bit_and: return " & ";
    case BitOpKind::bit_or: return " | ";
    case BitOpKind::bit_xor: return " ^ ";
    case BitOpKind::copy: break;
    }
    return "";
}

void write_op(const BitOp& op, std::FILE* out)
{
    std::string text = "   " + word(op.out, BitCode::straight) + " = " + (op.invert ? "~(" : "");
    for (std::size_t i = 0; i < op.in.size(); ++i) {
        if (i > 0) text += join_text(op.kind);
        text += word(op.in[i], BitCode::straight);
    }
    text += op.invert ? ");\n" : ";\n";
    std::fputs(text.c_str(), out);
}

void write_straight_code(const BitPlan& plan, std::FILE* out)
{
    for (int w = 0; w < plan.words; ++w) {
        std::string text = (w % 8 == 0 ? "static uint64_t " : ", ") + word(w, BitCode::straight);
        if (w % 8 == 7 || w + 1 == plan.words) text += ";\n";
        std::fputs(text.c_str(), out);
    }
    if (plan.words == 0) std::fputs("static uint64_t bp_n0;\n", out);
    // Pieces of 100 statements: gcc -O2's alias walking and dead-store
    // passes grow faster than linearly with a function's statements over
    // the net words (EPFL arbiter, 12 223 gates: 10.6 CPU s in pieces of
    // 1000, 4.1 s in pieces of 100, the same speed when run).
    cgen::FunctionPieces evaluate(out, "bp_evaluate", "void", "", 100);
    for (const BitOp& op : plan.ops) {
        std::FILE* f = evaluate.statement();
        cgen::write_gate_comment(f, op.source->name());
        write_op(op, f);
    }
    evaluate.finish();
}

unsigned op_head(const BitOp& op)
{
    unsigned kind = op.kind == BitOpKind::bit_and ? 1 : op.kind == BitOpKind::bit_or ? 2 : op.kind == BitOpKind::bit_xor ? 3 : 0;
    return kind | (op.invert ? 4u : 0u) | static_cast<unsigned>(op.in.size()) << 3;
}

// The operations in the order the table runs them: by level (one more than
// the highest level of the words read; the inputs' is 0), then by head, so
// that operations of one kind and input count follow one another in runs
// that the loop takes without a branch per operation. A plan whose words
// are written twice, or read before they are written, keeps its order.
std::vector<const BitOp*> table_order(const BitPlan& plan)
{
    std::vector<const BitOp*> order;
    for (const BitOp& op : plan.ops) order.push_back(&op);
    const std::size_t words = static_cast<std::size_t>(std::max(plan.words, 1));
    std::vector<char> driven(words, 0), written(words, 0);
    for (const BitOp& op : plan.ops) {
        if (driven[op.out]) return order;
        driven[op.out] = 1;
    }
    std::vector<int> level(words, 0), op_level;
    for (const BitOp& op : plan.ops) {
        int l = 0;
        for (int w : op.in) {
            if (driven[w] && !written[w]) return order;
            l = std::max(l, level[w]);
        }
        written[op.out] = 1;
        level[op.out] = l + 1;
        op_level.push_back(l + 1);
    }
    std::vector<std::size_t> index(plan.ops.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        if (op_level[a] != op_level[b]) return op_level[a] < op_level[b];
        return op_head(plan.ops[a]) < op_head(plan.ops[b]);
    });
    for (std::size_t i = 0; i < index.size(); ++i) order[i] = &plan.ops[index[i]];
    return order;
}

// Runs of operations with one head: the head, the run's length, then each
// operation's output word and input words, as table text that bp_start
// decodes.
void write_table_code(const BitPlan& plan, std::FILE* out)
{
    std::vector<std::uint32_t> code;
    if (plan.ops.empty()) code = {8, 1, 0, 0};  // copies word 0 onto itself
    const std::vector<const BitOp*> order = table_order(plan);
    for (std::size_t i = 0; i < order.size();) {
        const unsigned head = op_head(*order[i]);
        std::size_t end = i;
        while (end < order.size() && op_head(*order[end]) == head) ++end;
        code.push_back(head);
        code.push_back(static_cast<std::uint32_t>(end - i));
        for (; i < end; ++i) {
            code.push_back(static_cast<std::uint32_t>(order[i]->out));
            for (int w : order[i]->in) code.push_back(static_cast<std::uint32_t>(w));
        }
    }
    std::fprintf(out, "static uint64_t bp_w[%d];\n#define BP_CODE_SIZE %zu\nstatic uint32_t bp_code[BP_CODE_SIZE];\n",
                 std::max(plan.words, 1), code.size());
    cgen::write_number_decoder(out);
    cgen::write_number_text(out, "bp_code_text", code);
    std::fputs(runtime::bit_table_loop, out);
}

}  // namespace

void write_word_table(const char* name, const std::vector<int>& words, BitCode form, std::FILE* out)
{
    std::fprintf(out, "static uint64_t *const %s[%zu] = {", name, std::max<std::size_t>(words.size(), 1));
    for (std::size_t i = 0; i < words.size(); ++i)
        std::fprintf(out, "%s&%s,", i % 8 ? " " : "\n   ", word(words[i], form).c_str());
    std::fputs(words.empty() ? "0};\n" : "\n};\n", out);
}

BitCode code_form(const BitPlan& plan)
{
    return plan.ops.size() > straight_code_limit ? BitCode::table : BitCode::straight;
}

void write_bit_network(const BitPlan& plan, BitCode form, std::FILE* out)
{
    std::fputs("\n/* one bit per vector in each net word */\n", out);
    if (form == BitCode::straight)
        write_straight_code(plan, out);
    else
        write_table_code(plan, out);
    cgen::FunctionPieces start(out, "bp_start");
    if (form == BitCode::table) std::fputs("   bp_decode();\n", start.statement());
    for (int w : plan.all_ones) std::fprintf(start.statement(), "   %s = ~(uint64_t)0;\n", word(w, form).c_str());
    start.finish();
}

void write_word_pass(const BitPlan& plan, BitCode form, std::FILE* out, const CodeOptions& options)
{
    std::fprintf(out, "#define BATCH_INPUTS %zu\n#define BATCH_OUTPUTS %zu\n#define BATCH_EVALUATE %d\n#define BATCH_PRINT %d\n",
                 plan.inputs.size(), plan.outputs.size(), options.readonly ? 0 : 1, options.readonly || options.noprint ? 0 : 1);
    write_word_table("bp_in", plan.inputs, form, out);
    write_word_table("bp_out", plan.outputs, form, out);
    cgen::write_batch_loop(out);
    std::fputs(runtime::bit_transpose, out);
    std::fputs(runtime::bit_word_pass, out);
}

void write_bit_main(network* nw, const BitPlan& plan, BitCode form, std::FILE* out, const CodeOptions& options)
{
    write_bit_waveform_support(nw, form, out);
    write_word_pass(plan, form, out, options);
    std::fputs(runtime::threads_option, out);
    std::fputs(runtime::batch_workers, out);
    std::fputs(runtime::bit_main, out);
}

}  // namespace funcgen
