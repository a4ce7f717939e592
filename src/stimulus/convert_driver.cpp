/*
 * Copies a driver text to the output and replaces each block between ****START and ****END by
 * #define lines. Inside a block the lines come in threes: signal name, macro for its variable,
 * macro for its width. Names are looked up in the dictionary, into which convert_driver_file links
 * the top network for the length of the run. A bad signal name sets cktbad and the conversion goes
 * on; a malformed block ends it.
 */
#include <cstring>

#include "model/dictionary.h"
#include "model/globals.h"
#include "stimulus/stimulus.h"

namespace {

constexpr int LINE_MAX_CHARS = 500;

// Reads one line (at most 500 characters, with its newline). False at the
// end of the file, which includes a last line without a newline.
bool read_line(std::FILE* in, char (&line)[LINE_MAX_CHARS + 1])
{
    if (!std::fgets(line, sizeof line, in)) return false;
    return !std::feof(in);
}

// The newline is part of the match, so a mark with trailing blanks is ordinary text.
bool is_start(const char* line) { return std::strcmp(line, "****START\n") == 0; }
bool is_end(const char* line) { return std::strcmp(line, "****END\n") == 0; }

void drop_last_char(char* line)
{
    std::size_t n = std::strlen(line);
    if (n > 0) line[n - 1] = '\0';
}

// Writes the definitions of one directory entry.
void define_entry(const char* name, const char* variable_macro, const char* width_macro,
                  std::FILE* out)
{
    dicte* e = dict_find(name);
    if (!e) {
        std::fprintf(stderr, "Undefined signal name %s in driver\n", name);
        cktbad = 1;
        return;
    }
    if (e->type != DICT_NET) {
        std::fprintf(stderr, "Driver signal name %s is not a net\n", name);
        cktbad = 1;
        return;
    }
    const net* n = e->as_net();
    std::fprintf(out, "#define %s %s\n", variable_macro, n->cname.c_str());
    std::fprintf(out, "#define %s %d\n", width_macro, n->width);
}

// Converts one directory after its "****START" line. False when the
// conversion must stop.
bool convert_directory(std::FILE* in, std::FILE* out)
{
    char first[LINE_MAX_CHARS + 1], variable[LINE_MAX_CHARS + 1], width[LINE_MAX_CHARS + 1];
    for (;;) {
        if (!read_line(in, first)) {
            std::fputs("Unexpected end of file in driver temp\n", stderr);
            cktbad = 1;
            return false;
        }
        if (is_end(first)) return true;
        bool complete = read_line(in, variable) && read_line(in, width);
        if (!complete) {
            std::fputs("Unexpected end of file in driver temp\n", stderr);
            cktbad = 1;
            return false;
        }
        // The end mark is valid only in the first place of a triple: with four lines before it, it
        // lands in variable.
        if (is_end(variable) || is_end(width)) {
            std::fputs("Unexpected end of directory in driver temp\n", stderr);
            cktbad = 1;
            return false;
        }
        drop_last_char(first);
        drop_last_char(variable);
        drop_last_char(width);
        define_entry(first, variable, width, out);
    }
}

}  // namespace

void convert_driver_file(std::FILE* driver, std::FILE* out, network* top)
{
    dict_unlink_nets_and_gates();
    link_network_names(top);
    // top is dereferenced here and must not be null.
    std::fprintf(out, "#define __GO__GO %s\n", top->cname.c_str());
    char line[LINE_MAX_CHARS + 1];
    while (read_line(driver, line)) {
        if (!is_start(line)) {
            std::fputs(line, out);
            continue;
        }
        // Leaves the loop rather than the function, so the names are still unlinked below.
        if (!convert_directory(driver, out)) break;
    }
    dict_unlink_nets_and_gates();
}
