/*
 * Makes generated text comparable between tests: renumber replaces counter-based C names by their
 * order of appearance, and fresh_run puts the shared globals, program and target into a known
 * state.
 */
#include "genrun.h"

#include <map>
#include <regex>

#include "cgen/target.h"
#include "model/globals.h"
#include "model/program.h"

std::string renumber(const std::string& text)
{
    static const std::regex cname("__C[0-9]{6}");
    std::map<std::string, std::string> names;
    std::string result;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), cname), end; it != end; ++it) {
        result.append(last, (*it)[0].first);
        // The entry is added before its number is made, so names.size() already counts it and
        // numbering starts at 1; a repeated name finds its earlier number.
        auto [pos, added] = names.try_emplace(it->str(), "");
        if (added) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "__C%06zu", names.size());
            pos->second = buf;
        }
        result += pos->second;
        last = (*it)[0].second;
    }
    result.append(last, text.cend());
    return result;
}

void fresh_run(bool ilp32)
{
    reset_globals();
    select_program(Program::func);
    cgen::set_target(ilp32 ? cgen::ilp32_target : cgen::host_target);
}
