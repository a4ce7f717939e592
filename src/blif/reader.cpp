// BLIF reader: joins continuation lines, drops comments, and reads the
// statements of each model. Cube lines belong to the `.names` before them.
#include "blif/reader.h"

#include <set>
#include <sstream>

namespace blif {
namespace {

// Lines that describe timing, drive or layout: read and skipped.
const std::set<std::string> ignored_keywords = {
    ".default_input_arrival", ".default_output_required", ".input_arrival", ".output_required",
    ".default_input_drive", ".input_drive", ".default_output_load", ".output_load",
    ".default_max_input_load", ".max_input_load", ".wire_load_slope", ".wire", ".area", ".delay",
    ".attr", ".param", ".cname", ".clock", ".clock_event"};

// A logical line. When next_line() returns true, words has at least one entry, so statement() may
// read words[0].
struct Line {
    int number = 0;  // of its first physical line
    std::vector<std::string> words;
};

// The next logical line with words, or false at the end of the input.
bool next_line(std::istream& in, int& physical, Line& line)
{
    line.words.clear();
    std::string raw;
    bool continued = false;
    while (std::getline(in, raw)) {
        ++physical;
        if (!continued) line.number = physical;
        // The comment goes before the test for a backslash, so a backslash inside a comment does
        // not continue the line, while one in front of a comment does.
        raw = raw.substr(0, raw.find('#'));
        // Trailing blanks and the carriage return of CRLF files would otherwise hide a closing
        // backslash.
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t'))
            raw.pop_back();
        continued = !raw.empty() && raw.back() == '\\';
        if (continued) raw.pop_back();
        std::istringstream words(raw);
        for (std::string w; words >> w;) line.words.push_back(w);
        if (!continued && !line.words.empty()) return true;
    }
    // The input may end right after a continued line; the words gathered so far still count.
    return !line.words.empty();
}

// Keeps its place between statements: the last model and its last cover are the ones being filled,
// while in_cover_ and ended_ tell whether they still accept lines. read() moves the design out, so
// a reader serves one input.
class Reader {
public:
    Reader(std::istream& in, std::vector<std::string>& notices) : in_(in), notices_(notices) {}

    Design read()
    {
        Line line;
        while (next_line(in_, physical_, line)) statement(line);
        finish_cover();
        return std::move(design_);
    }

private:
    // Statements that add to a model go through here, so nothing is added before the first .model
    // or after .end. The reference holds only until the next .model grows the vector.
    Model& model(const Line& line)
    {
        if (design_.models.empty() || ended_)
            throw Error(line.number, line.words[0] + " outside a model (.model NAME starts one)");
        return design_.models.back();
    }

    void statement(const Line& line)
    {
        const std::string& key = line.words[0];
        if (key[0] != '.') {
            cube(line);
            return;
        }
        // Any dot statement closes the cover, ignored ones too, so a cube line after .area is an
        // error.
        finish_cover();
        const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        if (key == ".model") {
            if (args.size() > 1) throw Error(line.number, ".model takes one name");
            Model m;
            m.name = args.empty() ? "top" : args[0];
            m.line = line.number;
            design_.models.push_back(std::move(m));
            ended_ = false;
        } else if (key == ".inputs") {
            Model& m = model(line);
            m.inputs.insert(m.inputs.end(), args.begin(), args.end());
            if (!m.inputs_line) m.inputs_line = line.number;
        } else if (key == ".outputs") {
            Model& m = model(line);
            m.outputs.insert(m.outputs.end(), args.begin(), args.end());
            if (!m.outputs_line) m.outputs_line = line.number;
        } else if (key == ".names") {
            if (args.empty()) throw Error(line.number, ".names needs an output signal");
            Cover c;
            // The last name is the output, so .names o alone has no inputs and describes a
            // constant.
            c.inputs.assign(args.begin(), args.end() - 1);
            c.output = args.back();
            c.line = line.number;
            model(line).covers.push_back(std::move(c));
            in_cover_ = true;
        } else if (key == ".conn") {
            if (args.size() != 2) throw Error(line.number, ".conn takes two signals");
            // A connection is a cover with the single cube 1, which the mapper turns into a second
            // name for the input signal. in_cover_ stays false, so no cube lines may follow.
            model(line).covers.push_back({{args[0]}, args[1], {"1"}, '1', line.number});
        } else if (key == ".latch") {
            model(line).latches.push_back(latch(line, args));
        } else if (key == ".subckt") {
            model(line).calls.push_back(call(line, args));
        } else if (key == ".end") {
            // Called for its check alone: .end outside a model is an error.
            model(line);
            ended_ = true;
        } else if (ignored_keywords.count(key)) {
            // One notice per keyword, at its first line, however often it occurs.
            if (noticed_.insert(key).second)
                notices_.push_back(std::to_string(line.number) + ": notice: " + key +
                                   " lines have no logic meaning and are ignored");
        } else {
            throw Error(line.number, "unknown or unsupported statement " + key);
        }
    }

    Latch latch(const Line& line, const std::vector<std::string>& args)
    {
        if (args.size() < 2 || args.size() > 5)
            throw Error(line.number, ".latch takes input, output, [type control], [init]");
        Latch l{args[0], args[1], "", "", 3, line.number};
        std::size_t next = 2;
        // The count settles the form: 3 arguments add the initial value, 4 add type and control, 5
        // add both. For d q re clk 0 the type is re, the control clk and init 0.
        if (args.size() >= 4) {
            static const std::set<std::string> types = {"fe", "re", "ah", "al", "as"};
            if (!types.count(args[2]))
                throw Error(line.number, "latch type " + args[2] + " is not one of fe, re, ah, al, as");
            l.type = args[2];
            l.control = args[3] == "NIL" ? "" : args[3];
            next = 4;
        }
        if (next < args.size()) {
            const std::string& init = args[next];
            if (init.size() != 1 || init[0] < '0' || init[0] > '3')
                throw Error(line.number, "latch initial value " + init + " is not 0, 1, 2 or 3");
            l.init = init[0] - '0';
            ++next;
        }
        if (next != args.size()) throw Error(line.number, ".latch takes input, output, [type control], [init]");
        return l;
    }

    Call call(const Line& line, const std::vector<std::string>& args)
    {
        if (args.empty()) throw Error(line.number, ".subckt needs a model name");
        Call c;
        c.model = args[0];
        c.line = line.number;
        for (std::size_t k = 1; k < args.size(); ++k) {
            // Splits at the first equals sign, so a=b=c binds formal a to b=c. Whether the model
            // and its ports exist is checked in the mapper, as the model may come later in the
            // file.
            const auto eq = args[k].find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == args[k].size())
                throw Error(line.number, "expected formal=actual, found " + args[k]);
            c.bindings.emplace_back(args[k].substr(0, eq), args[k].substr(eq + 1));
        }
        return c;
    }

    // A line of a cover: "<cube> <value>", or "<value>" when it has no inputs.
    void cube(const Line& line)
    {
        // The back() calls below rely on this test: in_cover_ is true only after .names has added
        // a cover to the last model.
        if (!in_cover_) throw Error(line.number, "not a BLIF line: " + line.words[0]);
        Cover& c = design_.models.back().covers.back();
        const bool constant = c.inputs.empty();
        if (line.words.size() != (constant ? 1u : 2u))
            throw Error(line.number, constant ? "a cover without inputs takes one value, 0 or 1"
                                              : "a cube line takes the input part and the output value");
        // The conditional yields a temporary string, which the reference keeps alive to the end of
        // the function. A cover without inputs stores an empty cube, which the mapper reads as
        // always true.
        const std::string& cube_text = constant ? std::string() : line.words[0];
        const std::string& value = line.words.back();
        if (cube_text.size() != c.inputs.size())
            throw Error(line.number, "the cube has " + std::to_string(cube_text.size()) + " places for " +
                                         std::to_string(c.inputs.size()) + " inputs");
        if (cube_text.find_first_not_of("01-") != std::string::npos)
            throw Error(line.number, "a cube holds only 0, 1 and -");
        if (value != "0" && value != "1") throw Error(line.number, "the output value is 0 or 1");
        // The first cube sets the value and later ones must agree, since a cover stores one value
        // for its cubes.
        if (!c.cubes.empty() && value[0] != c.value)
            throw Error(line.number, "a cover lists either its on-set (1) or its off-set (0), not both");
        c.value = value[0];
        c.cubes.push_back(cube_text);
    }

    void finish_cover() { in_cover_ = false; }

    std::istream& in_;
    std::vector<std::string>& notices_;
    Design design_;
    std::set<std::string> noticed_;
    int physical_ = 0;
    bool in_cover_ = false;
    bool ended_ = false;
};

}  // namespace

Design read_design(std::istream& in, std::vector<std::string>& notices)
{
    return Reader(in, notices).read();
}

}  // namespace blif
