#include "frontend/token_places.h"

#include <array>

#include "diag/source_text.h"

namespace {

// A token's place without its text: the text is read back from the
// description when a message needs it, so that a token costs no copy.
struct Span {
    SourcePos pos;
    std::size_t length = 0;  // of the text, blanks trimmed; 0: none
};

struct Places {
    int line = 1;
    int column = 1;
    int statement_line = 1;
    bool statement_ended = true;   // the next token starts a statement
    bool after_lead_blank = false;  // the statement's leading blank was just read
    bool after_colon = false;       // a label's colon was just read
    Span last;
    Span word;
    Span line_start;
};

Places places;

// The characters a word or quoted name starts with (C locale), by table:
// this is asked for every token.
constexpr std::array<bool, 256> word_starts = [] {
    std::array<bool, 256> starts{};
    for (int c = 0; c < 256; ++c)
        starts[c] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' ||
                    c == '*' || c == '-' || c == '.' || c == '_' || c == '"';
    return starts;
}();

bool is_word_start(char c) { return word_starts[static_cast<unsigned char>(c)]; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A token's place with its text read back, kept until another token is
// asked for: one message may ask for the same token twice and hold the
// text of the first answer.
struct ReadBack {
    bool valid = false;
    Span span;
    TokenPlace place;
};
ReadBack last_read, word_read, line_start_read;

bool same_span(const Span& a, const Span& b)
{
    return a.length == b.length && a.pos.line == b.pos.line && a.pos.column == b.pos.column &&
           a.pos.last_line == b.pos.last_line;
}

const TokenPlace& materialize(const Span& span, ReadBack& read)
{
    if (read.valid && same_span(read.span, span)) return read.place;
    read.valid = true;
    read.span = span;
    read.place.pos = span.pos;
    read.place.text = span.length ? source_span(span.pos.line, span.pos.column, span.length) : std::string();
    return read.place;
}

// A token after a statement's end starts the next one: the statement's
// line is the token's, and its words are looked for afresh.
void start_statement(const Span& token, bool starts_line_with_word)
{
    places.statement_line = token.pos.line;
    places.word = Span{};
    places.line_start = starts_line_with_word ? token : Span{};
}

}  // namespace

void reset_token_places()
{
    places = Places{};
    last_read.valid = word_read.valid = line_start_read.valid = false;
}

void note_token(std::string_view text)
{
    const char* const p = text.data();
    const std::size_t n = text.size();
    // The token's place is its first character that is not blank.
    SourcePos start{places.line, places.column};
    std::size_t lead = 0;
    while (lead < n && is_blank(p[lead])) ++lead;
    if (lead < n) start.column += static_cast<int>(lead);
    // One pass over the token: its line ends and whether it holds a comma.
    std::size_t breaks = 0, last_break = 0;
    bool comma = false;
    for (std::size_t i = lead; i < n; ++i) {
        if (p[i] == '\n') {
            ++breaks;
            last_break = i;
        } else if (p[i] == ',') {
            comma = true;
        }
    }
    if (breaks == 0) {
        places.column += static_cast<int>(n);
    } else {
        places.line += static_cast<int>(breaks);
        places.column = static_cast<int>(n - last_break);
    }
    std::size_t first = lead < n ? lead : 0, end = n;
    while (end > first && (p[end - 1] == '\n' || is_blank(p[end - 1]))) --end;
    places.last = Span{start, end - first};

    const bool blank = lead == n;
    const bool word = n != 0 && is_word_start(p[0]);
    const bool at_lead = places.statement_ended || places.after_colon;
    if (places.statement_ended) start_statement(places.last, word && start.column == 1);
    if (word && places.after_lead_blank && places.word.length == 0) places.word = places.last;
    places.after_lead_blank = blank && at_lead;
    places.after_colon = end - first == 1 && p[first] == ':';
    const char last_char = n ? p[n - 1] : '\0';
    places.statement_ended = (last_char == '\n' || last_char == ';') && !comma;
}

void note_plain_token(std::size_t length, char first)
{
    // As note_token for a token without blanks, line ends, commas or a
    // ';' (a word, a parenthesis, '=', ':' or a stray character).
    const Span token{{places.line, places.column}, length};
    places.column += static_cast<int>(length);
    places.last = token;
    const bool word = is_word_start(first);
    if (places.statement_ended) start_statement(token, word && token.pos.column == 1);
    if (word && places.after_lead_blank && places.word.length == 0) places.word = token;
    places.after_lead_blank = false;
    places.after_colon = length == 1 && first == ':';
    places.statement_ended = false;
}

void note_blank_token(std::size_t length)
{
    // As note_token for a run of blanks: it stands where it starts and
    // holds no text.
    const Span token{{places.line, places.column}, 0};
    places.column += static_cast<int>(length);
    places.last = token;
    const bool at_lead = places.statement_ended || places.after_colon;
    if (places.statement_ended) start_statement(token, false);
    places.after_lead_blank = at_lead;
    places.after_colon = false;
    places.statement_ended = false;
}

const TokenPlace& last_token() { return materialize(places.last, last_read); }
int current_line() { return places.line; }
int statement_first_line() { return places.statement_line; }
const TokenPlace& statement_word() { return materialize(places.word, word_read); }
const TokenPlace& line_start_word() { return materialize(places.line_start, line_start_read); }
SourcePos statement_lines() { return {places.statement_line, 0, places.last.pos.line}; }

SourcePos statement_place(std::string_view word, bool latest)
{
    return source_find_word(places.statement_line, places.last.pos.line, word, latest);
}
