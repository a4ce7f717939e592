// Builders of fault statements: the four words are kept as the statement
// is read, and the record is built at its end.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "diag/located.h"
#include "diag/suggest.h"
#include "frontend/builders.h"
#include "frontend/report.h"
#include "frontend/token_places.h"
#include "frontend/vocab.h"
#include "frontend/word_buffers.h"
#include "model/globals.h"
#include "model/pool.h"
#include "model/space.h"

namespace {

// A kind the language does not define is kept (the listing shows it as
// written) but cannot be simulated: say so where it was written.
void warn_unknown_fault_kind(const fault* f)
{
    std::string known;
    for (const std::string& w : fault_kind_words()) known += (known.empty() ? "" : ", ") + w;
    report_at(Severity::warning, f->where, f->kind_word,
              "unknown fault kind '" + f->kind_word + "'" + did_you_mean(f->kind_word, fault_kind_words()) +
                  " (the kinds are " + known + ")");
}

fault* build_fault()
{
    fault* f = make_record<fault>();
    f->gatename = fltgate;
    // The pin: "o"/"O" then an output number, else an optional "i"/"I" and
    // an input number.
    const char* number = fltio.c_str();
    char first = number[0];
    f->dir = first == 'o' || first == 'O';
    if (f->dir || first == 'i' || first == 'I') ++number;
    // The pin number is kept in 16 bits: a larger one is no pin of any gate.
    errno = 0;
    const long pos = std::strtol(number, nullptr, 10);
    if (errno == ERANGE || pos < 0 || pos > SHRT_MAX)
        report_error("Gate %s (Referenced in fault) has no pin %s\n", fltgate.c_str(), fltio.c_str());
    else
        f->pos = static_cast<short>(pos);
    f->type = fault_kind_code(flttype);
    f->kind_word = flttype;
    f->where = statement_lines();
    if (f->type == 0) warn_unknown_fault_kind(f);
    faultlist.append(f);
    return f;
}

}  // namespace

void keep_fault_gate() { keep_idval("sfltgat", fltgate); }

void keep_fault_pin() { keep_idval("sfltio", fltio); }

void keep_fault_kind() { keep_idval("sflttyp", flttype); }

void keep_fault_text() { keep_idval("sfltext", fltext); }

void add_fault_statement()
{
    SpaceScope scope("addfault1");
    build_fault();
}

void add_fault_statement_with_text()
{
    SpaceScope scope("addfault2");
    fault* f = build_fault();
    f->has_type2 = true;
    f->type2 = fltext;
}
