#include "frontend/token_places.h"

#include <algorithm>
#include <cctype>

#include "diag/source_text.h"

namespace {

struct Places {
    int line = 1;
    int column = 1;
    int statement_line = 1;
    bool statement_ended = true;   // the next token starts a statement
    bool after_lead_blank = false;  // the statement's leading blank was just read
    bool after_colon = false;       // a label's colon was just read
    TokenPlace last;
    TokenPlace word;
    TokenPlace line_start;
};

Places places;

bool is_word_start(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '*' || c == '-' || c == '.' ||
           c == '_' || c == '"';
}

}  // namespace

void reset_token_places() { places = Places{}; }

void note_token(std::string_view text)
{
    // The token's place is its first character that is not blank.
    SourcePos start{places.line, places.column};
    std::size_t lead = 0;
    while (lead < text.size() && (text[lead] == ' ' || text[lead] == '\t')) ++lead;
    if (lead < text.size()) start.column += static_cast<int>(lead);
    const std::size_t last_break = text.rfind('\n');
    if (last_break == std::string_view::npos) {
        places.column += static_cast<int>(text.size());
    } else {
        places.line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        places.column = 1 + static_cast<int>(text.size() - last_break - 1);
    }
    std::string_view trimmed = text.substr(lead < text.size() ? lead : 0);
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.remove_suffix(1);
    places.last.pos = start;
    places.last.text.assign(trimmed);

    const bool blank = lead == text.size();
    const bool word = !text.empty() && is_word_start(text[0]);
    const bool at_lead = places.statement_ended || places.after_colon;
    if (places.statement_ended) {
        places.statement_line = start.line;
        places.word = TokenPlace{};
        places.line_start = TokenPlace{};
        if (word && start.column == 1) places.line_start = places.last;
    }
    if (word && places.after_lead_blank && places.word.text.empty()) places.word = places.last;
    places.after_lead_blank = blank && at_lead;
    places.after_colon = trimmed == ":";
    const char end = text.empty() ? '\0' : text.back();
    places.statement_ended = (end == '\n' || end == ';') && text.find(',') == std::string_view::npos;
}

const TokenPlace& last_token() { return places.last; }
int statement_first_line() { return places.statement_line; }
const TokenPlace& statement_word() { return places.word; }
const TokenPlace& line_start_word() { return places.line_start; }

SourcePos statement_lines() { return {places.statement_line, 0, places.last.pos.line}; }

SourcePos statement_place(std::string_view word, bool latest)
{
    return source_find_word(places.statement_line, places.last.pos.line, word, latest);
}
