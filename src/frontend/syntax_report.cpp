#include "frontend/syntax_report.h"

#include <algorithm>

#include "diag/located.h"
#include "diag/source_text.h"
#include "diag/suggest.h"
#include "frontend/parse.h"
#include "frontend/token_places.h"
#include "frontend/vocab.h"
#include "model/globals.h"

namespace {

struct OpenCircuit {
    bool open = false;
    bool reported = false;
    bool any = false;  // a circuit was started at all
    SourcePos where;
    std::string word;  // the word the position points at
};

OpenCircuit circuit;

// How a token of the grammar reads in a message.
std::string token_words(const std::string& name)
{
    struct Name {
        const char* token;
        const char* words;
    };
    static const Name names[] = {
        {"ID", "a name"},          {"BLANK", "a blank"},     {"EOL", "end of line"},
        {"COMMA", "','"},          {"LPAREN", "'('"},        {"RPAREN", "')'"},
        {"EQUALS", "'='"},         {"COLON", "':'"},         {"CIRCUIT", "'circuit'"},
        {"ENDCIRCUIT", "'endcircuit'"}, {"INPUT", "'inputs'"}, {"OUTPUT", "'outputs'"},
        {"WIRE", "'wire'"},        {"FAULT", "'fault'"},     {"IO", "'io'"},
        {"CKTNAME", "'cktname'"},  {"ZERO", "'zero'"},       {"ONE", "'one'"},
        {"ROMWORD", "'romword'"},  {"PLAWORD", "'plaword'"},
    };
    for (const Name& n : names)
        if (name == n.token) return n.words;
    return name;
}

// The token as the user wrote it.
std::string written_token(const std::string& got)
{
    const std::string& text = last_token().text;
    if (got.empty()) return "end of input";
    if (got == "BLANK") return "blank";
    if (got == "EOL") return text == ";" ? "';'" : "end of line";
    return "'" + text + "'";
}

std::string expected_list(const std::vector<std::string>& expected)
{
    std::vector<std::string> words;
    for (const std::string& name : expected) {
        std::string w = token_words(name);
        if (name == "error" || std::find(words.begin(), words.end(), w) != words.end()) continue;
        words.push_back(w);
    }
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

bool expects(const std::vector<std::string>& expected, const char* name)
{
    return std::find(expected.begin(), expected.end(), name) != expected.end();
}

// The circuit left open: said once, at its first line.
bool report_open_circuit(const std::string& got)
{
    if (!circuit.open || (!got.empty() && got != "CIRCUIT")) return false;
    if (!circuit.reported) {
        const std::string name = currcirc && currcirc->id ? std::string(currcirc->name()) : std::string();
        report_at(Severity::error, circuit.where, circuit.word,
                  "circuit " + (name.empty() ? std::string() : "'" + name + "' ") +
                      "has no 'endcircuit' line");
        if (!got.empty())
            report_at(Severity::note, last_token().pos, last_token().text, "the next circuit starts here");
        circuit.reported = true;
    }
    return true;
}

// A word at the start of a line that is not a label: the statement lacks
// its leading blank.
bool report_missing_blank(const std::vector<std::string>& expected)
{
    const TokenPlace& start = line_start_word();
    if (start.text.empty() || !statement_word().text.empty() || !expects(expected, "COLON")) return false;
    const std::string_view line = source_line(start.pos.line);
    const std::size_t after = line.find_first_not_of(" \t", start.pos.column - 1 + start.text.size());
    if (after != std::string_view::npos && line[after] == ':') {
        report_at(Severity::error, start.pos, start.text,
                  "no blank may stand between label '" + start.text + "' and its ':'");
        return true;
    }
    report_at(Severity::error, start.pos, start.text,
              "statement '" + start.text +
                  "' must begin with a blank (a word at the start of a line is a label and needs ':')");
    return true;
}

// A statement whose first word is a misspelt keyword.
bool report_misspelt_keyword()
{
    const TokenPlace& word = statement_word();
    if (word.text.empty() || keyword_token(word.text) != ID_TOKEN || gate_type_code(word.text) != 0) return false;
    const std::string hint = did_you_mean(word.text, keyword_words());
    if (hint.empty()) return false;
    report_at(Severity::error, word.pos, word.text, "unknown statement word '" + word.text + "'" + hint);
    return true;
}

}  // namespace

void explain_syntax_error(const std::string& got, const std::vector<std::string>& expected)
{
    if (report_open_circuit(got) || report_missing_blank(expected) || report_misspelt_keyword()) return;
    if (got.empty() && !circuit.any) {
        report_at(Severity::error, last_token().pos, "", "no circuit in the description (expected a line ' circuit')");
        return;
    }
    report_at(Severity::error, last_token().pos, last_token().text,
              "syntax error at " + written_token(got) + "; expected " + expected_list(expected));
}

SourcePos note_circuit_open()
{
    const std::string word = lablist.empty() ? std::string("circuit") : lablist.front();
    circuit = OpenCircuit{true, false, true, statement_place(word), word};
    return circuit.where;
}

void reset_syntax_report() { circuit = OpenCircuit{}; }

void note_circuit_closed() { circuit.open = false; }
