// The stimulus preprocessor's work (the -n program "driver", whose main is
// tools/stimulusprep.cpp): split_stimulus copies a circuit description and
// turns the stimulus sections in it into the driver file, the C main
// program of the simulator, with a directory block that asks the compiler
// for the C variable and width of each net it prints.
//
// A stimulus section starts with a line holding only the word "stimulus"
// and ends with a line holding only "endstimulus" (any case). Inside it,
// one command per line; words are separated by blanks, tabs or commas, and
// a name may be written in double quotes:
//     set NAME VALUE [NAME VALUE]...   set signals (hexadecimal values)
//     step [COUNT]                     run the circuit COUNT times (1)
//     print NAME...                    print nets as NAME=value
//     show NAME...                     the same, looked up at run time:
//                                      also flip-flops
//     echo TEXT                        print TEXT as it is
// Lines starting with '*' and empty lines are comments. Each line of a
// section becomes an empty line of the description, so the compiler's line
// numbers still match the input.
#pragma once

#include <cctype>
#include <cstdio>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cgen/ctext.h"
#include "diag/located.h"
#include "diag/source_text.h"
#include "diag/suggest.h"

namespace stimulusprep {

struct Stimulus {
    std::string body;                         // statements of main()
    std::vector<std::string> printed;         // nets in the directory
    std::map<std::string, std::size_t> printed_index; // name -> macro number
    bool errors = false;
    bool uses_library = false;
};

inline std::string lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

inline std::string trim(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

inline bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// Splits a command line into words; a word starting with '"' runs to the
// next '"' (the quotes are not part of it).
inline std::vector<std::string> split_words(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_separator(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) close = line.size();
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !is_separator(line[i])) word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

inline bool is_hex(const std::string& text)
{
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

inline bool is_count(const std::string& text)
{
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The macros of the n-th printed net: its C variable and its width.
inline std::string macro_name(const char* prefix, std::size_t n)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%06zu", n);
    return prefix + std::string(digits);
}

inline std::string literal(const std::string& text)
{
    return "\"" + cgen::string_text(text) + "\"";
}

class SectionReader {
public:
    explicit SectionReader(Stimulus& s) : s_(s) {}

    void command(const std::string& raw, int line_number)
    {
        line_ = line_number;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '*') return;
        std::vector<std::string> words = split_words(line);
        if (words.empty()) return;  // separators only: an empty line
        verb_ = words[0];
        std::string verb = lower(words[0]);
        std::vector<std::string> args(words.begin() + 1, words.end());
        if (verb == "set")
            set(args);
        else if (verb == "step")
            step(args);
        else if (verb == "print")
            print(args, false);
        else if (verb == "show")
            print(args, true);
        else if (verb == "echo")
            echo(line);
        else
            error("unknown command " + words[0] + did_you_mean(verb, {"set", "step", "print", "show", "echo"}));
    }

private:
    void error(const std::string& message, const std::string& word = "")
    {
        // Named after the pipeline's stage ("Invoking DRIVER Preprocessor"), not the program.
        std::fprintf(stderr, "driver: line %d: %s\n", line_, message.c_str());
        report_at(Severity::error, source_find_word(line_, line_, word.empty() ? verb_ : word), word.empty() ? verb_ : word,
                  "stimulus: " + message);
        s_.errors = true;
    }

    void set(const std::vector<std::string>& args)
    {
        if (args.empty() || args.size() % 2 != 0) return error("set needs pairs of name and value");
        for (std::size_t i = 0; i < args.size(); i += 2) {
            if (!is_hex(args[i + 1])) return error("bad hexadecimal value " + args[i + 1], args[i + 1]);
            s_.body += "   __DSET(" + literal(args[i]) + ", 0x" + args[i + 1] + "UL);\n";
        }
        s_.uses_library = true;
    }

    void step(const std::vector<std::string>& args)
    {
        if (args.size() > 1 || (args.size() == 1 && !is_count(args[0])))
            return error("step takes one decimal count");
        std::string count = args.empty() ? "1" : args[0];
        s_.body += "   for (__Di = 0; __Di < " + count + "; __Di++) __GO__GO();\n";
    }

    void print(const std::vector<std::string>& args, bool at_run_time)
    {
        if (args.empty()) return error("nothing to print");
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i > 0) s_.body += "   putchar(' ');\n";
            if (at_run_time) {
                s_.body += "   __DSHOW(" + literal(args[i]) + ");\n";
                s_.uses_library = true;
            } else {
                if (args[i].empty() || args[i].size() > 400) return error("bad net name");
                std::size_t n = directory_number(args[i]);
                s_.body += "   __DPUT(" + literal(args[i]) + ", (unsigned long)(" +
                           macro_name("__DV", n) + "), " + macro_name("__DW", n) + ");\n";
            }
        }
        s_.body += "   putchar('\\n');\n";
    }

    void echo(const std::string& line)
    {
        std::string text = line.size() > 4 ? trim(line.substr(4)) : "";
        s_.body += "   fputs(" + literal(text + "\n") + ", stdout);\n";
    }

    std::size_t directory_number(const std::string& name)
    {
        auto found = s_.printed_index.find(name);
        if (found != s_.printed_index.end()) return found->second;
        s_.printed.push_back(name);
        std::size_t n = s_.printed.size();
        s_.printed_index[name] = n;
        return n;
    }

    Stimulus& s_;
    int line_ = 0;
    std::string verb_;  // the command word as written
};

inline void write_driver_file(std::ostream& out, const Stimulus& s)
{
    for (std::size_t i = 0; i < s.printed.size(); ++i) {
        out << "****START\n"
            << s.printed[i] << "\n"
            << macro_name("__DV", i + 1) << "\n"
            << macro_name("__DW", i + 1) << "\n****END\n";
    }
    out << "\n/* Stimulus program written by the driver preprocessor. */\n"
        << "#include <stdio.h>\n"
        << "#define __DMASK(w) ((w) >= 32 ? 0xffffffffUL : (1UL << (w)) - 1)\n"
        << "static void __DPUT(const char *name, unsigned long value, int width)\n"
        << "{\n"
        << "   printf(\"%s=%0*lx\", name, (width + 3) / 4, value & __DMASK(width));\n"
        << "}\n";
    if (s.uses_library) {
        out << "extern int ckt_set(const char *name, unsigned long value);\n"
            << "extern int ckt_get(const char *name, unsigned long *value);\n"
            << "extern int ckt_width(const char *name);\n"
            << "static void __DSET(const char *name, unsigned long value)\n"
            << "{\n"
            << "   if (ckt_set(name, value) != 0)\n"
            << "      fprintf(stderr, \"driver: no signal %s to set\\n\", name);\n"
            << "}\n"
            << "static void __DSHOW(const char *name)\n"
            << "{\n"
            << "   unsigned long value;\n"
            << "   if (ckt_get(name, &value) != 0)\n"
            << "      printf(\"%s=?\", name);\n"
            << "   else\n"
            << "      __DPUT(name, value, ckt_width(name));\n"
            << "}\n";
    }
    out << "\nint main(void)\n{\n   int __Di;\n\n" << s.body << "   return 0;\n}\n";
}

// Copies the description from `in` to `description`, each stimulus line as
// an empty line, and writes the stimulus program to `driver_file`. True
// exactly when the driver file is to be used: a stimulus section was found
// and had no mistake (each reported on standard error).
inline bool split_stimulus(std::istream& in, std::ostream& description, std::ostream& driver_file)
{
    Stimulus stimulus;
    SectionReader reader(stimulus);
    bool found = false, inside = false;
    int line_number = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++line_number;
        bool ended = !in.eof();  // the line had its newline
        source_append(line + "\n");
        std::string word = lower(trim(line));
        if (!inside && word == "stimulus") {
            inside = found = true;
        } else if (inside && word == "endstimulus") {
            inside = false;
        } else if (inside) {
            reader.command(line, line_number);
        } else {
            description << line;
            if (ended) description << '\n';
            continue;
        }
        description << '\n';
    }
    description.flush();
    if (inside) {
        std::fprintf(stderr, "driver: stimulus section not ended by endstimulus\n");
        stimulus.errors = true;
    }
    if (!found || stimulus.errors) return false;
    write_driver_file(driver_file, stimulus);
    return true;
}

}  // namespace stimulusprep
