#include "support/vcdread.h"

#include <sstream>

namespace {

// Text of the tokens up to "$end", joined by blanks.
std::string until_end(std::istringstream& in, std::string& error)
{
    std::string word, text;
    while (in >> word) {
        if (word == "$end") return text;
        text += (text.empty() ? "" : " ") + word;
    }
    error = "missing $end";
    return text;
}

bool binary_value(const std::string& digits, unsigned long& value)
{
    value = 0;
    if (digits.empty() || digits.size() > 64) return false;
    for (char c : digits) {
        if (c != '0' && c != '1') return false;
        value = value << 1 | (c == '1');
    }
    return true;
}

class Reader {
public:
    explicit Reader(const std::string& text) : in_(text) {}

    VcdFile read()
    {
        std::string word;
        while (file_.error.empty() && in_ >> word) {
            if (word == "$date") {
                file_.date = until_end(in_, file_.error);
            } else if (word == "$version") {
                file_.version = until_end(in_, file_.error);
            } else if (word == "$timescale") {
                file_.timescale = until_end(in_, file_.error);
            } else if (word == "$scope") {
                std::string kind, name;
                in_ >> kind >> name;
                scopes_.push_back(name);
                until_end(in_, file_.error);
            } else if (word == "$upscope") {
                if (scopes_.empty()) file_.error = "$upscope outside any scope";
                else scopes_.pop_back();
                until_end(in_, file_.error);
            } else if (word == "$var") {
                read_var();
            } else if (word == "$enddefinitions") {
                until_end(in_, file_.error);
                if (!scopes_.empty()) file_.error = "scope left open";
                definitions_done_ = true;
            } else if (word == "$dumpvars") {
                in_dumpvars_ = true;
            } else if (word == "$end" && in_dumpvars_) {
                in_dumpvars_ = false;
            } else if (word[0] == '#') {
                read_time(word);
            } else {
                read_change(word);
            }
        }
        if (file_.error.empty() && !definitions_done_) file_.error = "no $enddefinitions";
        return std::move(file_);
    }

private:
    void read_var()
    {
        std::string type, width, code, name;
        in_ >> type >> width >> code >> name;
        std::string rest = until_end(in_, file_.error);
        if (!rest.empty()) name += " " + rest;
        VcdVar v;
        for (const std::string& s : scopes_) v.path += s + ".";
        v.path += name;
        v.width = std::stoi(width);
        v.code = code;
        if (widths_.count(code)) file_.error = "identifier code used twice: " + code;
        widths_[code] = v.width;
        file_.vars.push_back(v);
    }

    void read_time(const std::string& word)
    {
        long t = std::stol(word.substr(1));
        if (!file_.times.empty() && t <= file_.times.back()) file_.error = "time does not increase: " + word;
        file_.times.push_back(t);
    }

    void read_change(const std::string& word)
    {
        if (!definitions_done_ || file_.times.empty()) {
            file_.error = "value change outside the dump: " + word;
            return;
        }
        std::string code, digits;
        if (word[0] == 'b' || word[0] == 'B') {
            digits = word.substr(1);
            in_ >> code;
        } else {
            digits = word.substr(0, 1);
            code = word.substr(1);
        }
        unsigned long value;
        auto width = widths_.find(code);
        if (width == widths_.end()) {
            file_.error = "undeclared identifier code: " + code;
        } else if (!binary_value(digits, value) || static_cast<int>(digits.size()) > width->second) {
            file_.error = "bad value " + word + " for " + code;
        } else {
            auto& list = file_.changes[code];
            if (!list.empty() && list.back().second == value) ++file_.repeated;
            list.emplace_back(file_.times.back(), value);
            if (in_dumpvars_) file_.dumpvars.push_back(code);
        }
    }

    std::istringstream in_;
    VcdFile file_;
    std::vector<std::string> scopes_;
    std::map<std::string, int> widths_;
    bool definitions_done_ = false;
    bool in_dumpvars_ = false;
};

}  // namespace

const VcdVar* VcdFile::find(const std::string& path) const
{
    for (const VcdVar& v : vars)
        if (v.path == path) return &v;
    return nullptr;
}

long VcdFile::value(const std::string& path, long time) const
{
    const VcdVar* v = find(path);
    if (!v) return -1;
    auto list = changes.find(v->code);
    if (list == changes.end()) return -1;
    long value = -1;
    for (const auto& [t, x] : list->second)
        if (t <= time) value = static_cast<long>(x);
    return value;
}

VcdFile read_vcd(const std::string& text) { return Reader(text).read(); }
