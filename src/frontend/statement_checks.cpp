#include "frontend/statement_checks.h"

#include <cctype>
#include <climits>

#include "diag/located.h"
#include "diag/suggest.h"
#include "frontend/token_places.h"
#include "frontend/vocab.h"
#include "model/bounded.h"

namespace {

void report_word(const std::string& word, const std::string& text)
{
    report_at(Severity::error, statement_place(word), word, text);
}

}  // namespace

void explain_wire_attributes(const AttrList& list)
{
    for (const attrhold* a = list.head; a; a = a->next) {
        if (a->name == "width") {
            for (const std::string& v : a->values)
                if (!bounded_number(v, 1, SHRT_MAX))
                    report_word(v, "width '" + v + "' is not a number of bits from 1 to " + std::to_string(SHRT_MAX));
        } else if (a->name == "type") {
            for (const std::string& v : a->values)
                if (net_type_flag(v) == 0)
                    report_word(v, "unknown net type '" + v + "'" + did_you_mean(v, net_type_words()));
        } else {
            report_word(a->name, "unknown wire attribute '" + a->name + "'" + did_you_mean(a->name, {"width", "type"}) +
                                     " (a wire takes width= and type=)");
        }
    }
}

void explain_duplicate(const char* what, const std::string& name)
{
    std::string subject = what;
    if (!subject.empty()) subject[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(subject[0])));
    report_statement_word(name, subject + " '" + name + "' is already declared");
}

void report_statement_word(const std::string& word, const std::string& text)
{
    report_at(Severity::error, statement_place(word, true), word, text);
}
